#pragma once
// The menus' "one picture per stored value" lists: exactly the picture the stored index names is
// shown, the others hidden.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <set>
#include <string>
#include <vector>

// Shows pictures[stored value of key] (default 0) and hides the rest. A value the list has no entry
// for (a damaged store, a short list) shows entry 0, and is logged once per key and value in
// `reported`; an empty list does nothing.
void showStoredPicture(const std::vector<rw::Ref<rw::GameObject>>& pictures, const char* key, const char* owner,
                       std::set<std::string>& reported);

#include "app/SceneIndex.h"

#include "platform/scenes/SceneManager.h"

#include <algorithm>
#include <cctype>

namespace app {

int sceneIndexFor(const std::string& nameOrIndex) {
    const bool digits = !nameOrIndex.empty() && std::all_of(nameOrIndex.begin(), nameOrIndex.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!digits) return rw::SceneManager::indexOf(nameOrIndex);
    const std::size_t scenes = rw::SceneManager::buildList().size();
    // Compared digit by digit in size, so no length of number can overflow on the way.
    const std::string count = std::to_string(scenes);
    const std::string index = nameOrIndex.substr(std::min(nameOrIndex.find_first_not_of('0'), nameOrIndex.size() - 1));
    if (index.size() > count.size() || (index.size() == count.size() && index >= count)) return -1;
    return std::stoi(index);
}

} // namespace app

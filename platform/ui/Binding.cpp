/*
 * Calls a widget's bindings by operation name, working only on its own copies.
 */
#include "platform/ui/Binding.h"

#include "platform/log/Log.h"

namespace rw {

void callBindings(std::vector<Binding> bindings, std::string defaultArgument, std::string widgetPath) {
    for (const Binding& b : bindings) {
        Behaviour* target = b.target.get();
        if (!target) {
            // A missing life handle means never set; a destroyed target still has one.
            if (!b.target.lifeHandle()) Log::error(widgetPath + " binds " + b.operation + " to no behaviour.");
            continue;
        }
        target->callByName(b.operation, b.argument.value_or(defaultArgument));
    }
}

} // namespace rw

/*
 * Resolves a name to one live widget, or to a message that helps correct the name. Both finders
 * pass a test for their kind to find(), which walks the loaded scenes once, counting exact live
 * matches and collecting near misses on the way. problem() then words the outcome from the count
 * and the candidates.
 */
#include "platform/ui/WidgetLookup.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scenes/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace rw::ui {

namespace {

constexpr std::size_t kMostCandidates = 10;

std::string lower(const std::string& s) {
    std::string out = s;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII names can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Levenshtein distance in a single row: before pass i, row[j] holds the cost of turning the first
// i - 1 characters of a into the first j of b. diagonal keeps the upper-left value that the
// previous step overwrote.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// How far a name is from the one asked for, or -1 when it is not similar at all. Case, a stray blank
// ("BottomRight " for "BottomRight") and a typo or two are what script authors get wrong.
int similarity(const std::string& asked, const std::string& name) {
    const std::string a = lower(asked);
    const std::string n = lower(name);
    if (a == n) return 0;
    // An empty string is found in every string, so without the emptiness checks a nameless object
    // would count as similar to any request.
    if (!a.empty() && !n.empty() && (n.find(a) != std::string::npos || a.find(n) != std::string::npos)) return 1;
    const std::size_t d = editDistance(a, n);
    // One edit is allowed per four characters asked for, at least 1 and at most 3. "Horn" allows
    // 1, so "Hron", two substitutions away, gives -1; a 12-letter name allows 3. Adding 1 to the
    // distance ranks typos behind case differences (0) and contained names (1).
    const std::size_t allowed = std::max<std::size_t>(1, std::min<std::size_t>(3, a.size() / 4));
    return d <= allowed ? static_cast<int>(1 + d) : -1;
}

void forEachObject(const std::function<void(GameObject&)>& visit) {
    // Held in a std::function so that the lambda can call itself. Parents come before their
    // children, and activity is not checked, so inactive objects can be reported too.
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        visit(g);
        for (const auto& ch : g.children()) walk(*ch);
    };
    for (Scene* s : World::get().loadedScenes()) {
        for (const auto& root : s->roots()) walk(*root);
    }
}

// kindOf says whether an object is of the kind at all, and whether that part of it is enabled.
WidgetMatch find(const std::string& kind, const std::string& name,
                 const std::function<bool(const GameObject&, bool& enabled)>& kindOf) {
    WidgetMatch m;
    m.kind = kind;
    m.name = name;
    std::vector<std::string> active;
    struct Near {
        int distance;
        std::string text;
    };
    std::vector<Near> near;
    forEachObject([&](GameObject& g) {
        bool enabled = false;
        if (!kindOf(g, enabled)) return;
        const bool live = enabled && g.activeInHierarchy();
        if (live && g.name() == name) {
            // Only the first live match is kept, but counting goes on, because a second one makes
            // the name ambiguous.
            if (++m.count == 1) m.object = Ref<GameObject>(&g);
            active.push_back(g.path());
            return;
        }
        const std::string state = live ? "" : !g.activeInHierarchy() ? " (inactive)" : " (disabled)";
        if (g.name() == name) {
            // The right name on an object that is not live ranks ahead of even a case difference,
            // which scores 0.
            near.push_back({-1, g.path() + state});
        } else if (const int d = similarity(name, g.name()); d >= 0) {
            near.push_back({d, g.path() + state});
        }
    });
    // With several matches the first must not pass for the answer, so object is set only when
    // count is 1.
    if (m.count != 1) m.object.reset();
    if (m.count > 0) {
        if (m.count > 1) m.candidates = std::move(active);
        return m;
    }
    // Closest names come first; the stable sort leaves equal distances in scene order.
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
    for (const Near& n : near) m.candidates.push_back(n.text);
    return m;
}

} // namespace

std::string WidgetMatch::problem() const {
    if (unique()) return "";
    std::string list;
    // A long list is cut: 13 candidates give ten paths and " and 3 more".
    const std::size_t shown = std::min(candidates.size(), kMostCandidates);
    for (std::size_t i = 0; i < shown; ++i) list += (i ? ", " : "") + candidates[i];
    if (candidates.size() > shown) list += " and " + std::to_string(candidates.size() - shown) + " more";
    if (count > 1) return std::to_string(count) + " active " + kind + "s named \"" + name + "\": " + list;
    if (candidates.empty()) return "no active " + kind + " named \"" + name + "\", and none with a similar name";
    return "no active " + kind + " named \"" + name + "\"; similar: " + list;
}

WidgetMatch findActiveButton(const std::string& name) {
    return find("button", name, [](const GameObject& g, bool& enabled) {
        const auto buttons = g.getComponents<Button>();
        // One enabled button is enough, and pressButton relies on that to find one to click.
        enabled = std::any_of(buttons.begin(), buttons.end(), [](const Button* b) { return b->enabled(); });
        return !buttons.empty();
    });
}

WidgetMatch findActiveWidget(const std::string& name) {
    return find("widget", name, [](const GameObject& g, bool& enabled) {
        // A RectTransform alone makes the widget enabled, so " (disabled)" appears only for
        // objects without one whose graphics and selectables are all disabled.
        bool any = g.getComponent<RectTransform>() != nullptr;
        enabled = any;
        for (const Graphic* gr : g.getComponents<Graphic>()) {
            any = true;
            enabled = enabled || gr->enabled();
        }
        for (const Selectable* s : g.getComponents<Selectable>()) {
            any = true;
            enabled = enabled || s->enabled();
        }
        return any;
    });
}

} // namespace rw::ui

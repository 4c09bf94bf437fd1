/*
 * Builds and edits the tree of scene objects. A parent's child list or a scene's root list owns
 * each object, and moves between lists keep the scene pointer, the hierarchy flag and the sibling
 * key in step with the new place. Searches walk the loaded scenes and skip inactive branches.
 * Cloning fills a new object from a template inside a world build, while destruction is only
 * queued with the world.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scenes/Scene.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <functional>

namespace rw {

GameObject::GameObject(std::string name) : transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go with their object; handles to them already read null.
    children_.clear();
    // Children are cleared before this object's own components. Left to member destruction, the
    // order would be reversed, since components_ is declared after children_.
    components_.clear();
}

Scene::~Scene() { roots_.clear(); }

namespace {
// One counter serves all sibling lists, so keys have gaps within a list and only their order among
// siblings matters.
std::uint64_t lastSiblingKey = 0;

// A scene under construction wins over the active one. With neither, an untitled scene is made and
// set active, so that later calls can find it instead of making another.
Scene* sceneForNewObject() {
    World& w = World::get();
    if (Scene* s = w.buildTarget()) return s;
    if (Scene* s = w.activeScene()) return s;
    Scene* s = w.createScene("Untitled", -1);
    w.setActiveScene(s);
    return s;
}
} // namespace

GameObject* GameObject::create(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(name);
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
    } else {
        raw->scene_ = sceneForNewObject();
        raw->scene_->roots_.push_back(std::move(obj));
    }
    // The parent link must be set by now: the flag refresh reads it, so an object created under an
    // inactive parent starts inactive in the hierarchy.
    raw->takeLastPlace();
    raw->refreshHierarchyFlag();
    World::get().objectCreated(*raw);
    return raw;
}

void GameObject::takeLastPlace() { siblingKey_ = ++lastSiblingKey; }

// Lifts the deeper object to the other's depth, then climbs both until they share a parent, and
// compares the keys there. For a = Root/A/B and b = Root/C, a climbs one step to A, and A's key is
// compared with C's. An object is never before itself, which keeps this usable as a sort order.
bool GameObject::hierarchyBefore(const GameObject& a, const GameObject& b) {
    if (&a == &b) return false;
    auto depth = [](const GameObject* g) {
        int d = 0;
        for (; g->parent_; g = g->parent_) ++d;
        return d;
    };
    int da = depth(&a), db = depth(&b);
    const GameObject* x = &a;
    const GameObject* y = &b;
    for (; da > db; --da) x = x->parent_;
    if (x == &b) return false; // b holds a
    for (; db > da; --db) y = y->parent_;
    if (y == &a) return true; // a holds b
    // Both sides are at equal depth, so they reach their roots together; two null parents are
    // equal and end the loop even across scenes.
    while (x->parent_ != y->parent_) {
        x = x->parent_;
        y = y->parent_;
    }
    if (!x->parent_ && x->scene_ != y->scene_) return World::get().sceneOrder(x->scene_) < World::get().sceneOrder(y->scene_);
    return x->siblingKey_ < y->siblingKey_;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    World::get().componentAdded(*raw);
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    refreshHierarchyFlag();
    World::get().refresh(*this);
}

// Works from the top down because each child reads its parent's fresh flag. A child's own active_
// is untouched, so it comes back with its parent unless it was switched off itself.
void GameObject::refreshHierarchyFlag() {
    activeInHierarchy_ = active_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_) c->refreshHierarchyFlag();
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->setSceneRecursive(s);
}

void GameObject::setParentObject(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walking up from the new parent catches this object itself as well as its descendants; either
    // would close a loop in the tree.
    for (GameObject* g = newParent; g; g = g->parent_) {
        if (g == this) {
            Log::error("Cannot parent " + name_ + " under its own descendant " + newParent->name_ + ".");
            return;
        }
    }
    // The world pose is read while the old parent still applies; after the switch the same local
    // values would give a different result.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    std::vector<std::unique_ptr<GameObject>>& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const std::unique_ptr<GameObject>& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken out before the erase, which would otherwise delete this object in the
    // middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    parent_ = newParent;
    transform_.invalidate();
    if (newParent) {
        if (newParent->scene_ != scene_) setSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    takeLastPlace();
    World::get().hierarchyReordered();
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // Local scale is world scale divided by the parent's, axis by axis: 6 under a parent
        // scaled 2 becomes 3. An axis where the parent is 0 keeps the world value, avoiding a
        // division by zero.
        const glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.f);
        transform_.setLocalScale(glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
    const bool was = activeInHierarchy_;
    refreshHierarchyFlag();
    // Moving between two parents with the same activity leaves the flag as it was, and then the
    // world needs no refresh.
    if (was != activeInHierarchy_) World::get().refresh(*this);
}

std::size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = siblingIndex();
    if (from >= list.size()) return;
    // Menus put their top panel last every frame: staying put changes no order.
    if (std::min(index, list.size() - 1) == from) return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The limit is taken after the removal, so index counts places in the finished order. With A,
    // B, C, moving A to 2 leaves B, C and inserts at 2, giving B, C, A.
    const std::size_t to = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
    // Every sibling gets a new key in list order, so hierarchyBefore agrees with the list again.
    for (auto& sibling : list) sibling->takeLastPlace();
    World::get().hierarchyReordered();
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Targets are collected as handles first, since an operation may add, disable or destroy
// components. Each is checked again just before its call, and a behaviour without the operation is
// skipped silently, unlike in callByName.
void GameObject::sendMessage(const std::string& operation, const std::string& arg) {
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    }
    for (auto& r : targets) {
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) b->calls().call(*b, operation, arg);
    }
}

void GameObject::broadcastMessage(const std::string& operation, const std::string& arg) {
    std::vector<Ref<Behaviour>> targets;
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        // An inactive object hides its whole branch, so a broadcast from one reaches nobody.
        if (!g.activeInHierarchy_) return;
        for (const auto& c : g.components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
        }
        for (const auto& ch : g.children_) walk(*ch);
    };
    walk(*this);
    for (auto& r : targets) {
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) b->calls().call(*b, operation, arg);
    }
}

namespace {
template <class Pred>
GameObject* findFirst(GameObject& g, const Pred& pred) {
    if (!g.activeInHierarchy()) return nullptr;
    if (pred(g)) return &g;
    for (const auto& c : g.children()) {
        if (GameObject* f = findFirst(*c, pred)) return f;
    }
    return nullptr;
}
template <class Pred>
void findAll(GameObject& g, const Pred& pred, std::vector<GameObject*>& out) {
    if (!g.activeInHierarchy()) return;
    if (pred(g)) out.push_back(&g);
    for (const auto& c : g.children()) findAll(*c, pred, out);
}
template <class Pred>
GameObject* findInWorld(const Pred& pred) {
    for (Scene* s : World::get().loadedScenes()) {
        for (const auto& r : s->roots()) {
            if (GameObject* f = findFirst(*r, pred)) return f;
        }
    }
    return nullptr;
}
} // namespace

GameObject* GameObject::find(const std::string& name) {
    return findInWorld([&](const GameObject& g) { return g.name() == name; });
}

GameObject* GameObject::findWithTag(const std::string& tag) {
    return findInWorld([&](const GameObject& g) { return g.tag() == tag; });
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : World::get().loadedScenes()) {
        for (const auto& r : s->roots()) {
            findAll(*r, [&](const GameObject& g) { return g.tag() == tag; }, out);
        }
    }
    return out;
}

namespace {
// Builds the clone with hooks held, places it, then wakes the whole hierarchy at once.
GameObject* cloneTemplate(const Template& recipe, GameObject* parent, const glm::vec3* position,
                          const glm::quat* rotation) {
    if (!recipe.valid()) {
        Log::error("Cannot clone an empty template.");
        return nullptr;
    }
    World& w = World::get();
    // The build's scene is where a parentless clone lands, because create asks for the build
    // target first.
    w.beginBuild(parent ? parent->scene() : sceneForNewObject());
    GameObject* root = GameObject::create(recipe.name() + "(Clone)", parent);
    recipe.build(*root);
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    // Hooks run by endBuild may destroy the clone; the handle then reads null, and the caller gets
    // null instead of a dangling pointer.
    Ref<GameObject> keep(root);
    w.endBuild();
    return keep.get();
}
} // namespace

GameObject* instantiate(const Template& recipe, GameObject* parent) {
    return cloneTemplate(recipe, parent, nullptr, nullptr);
}

GameObject* instantiate(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    return cloneTemplate(recipe, parent, &position, &rotation);
}

void destroy(GameObject* object, float delay) {
    // A negative delay counts as zero. At time 10 a delay of 2.5 queues the object for 12.5.
    if (object && object->alive()) World::get().queueDestroy(*object, Clock::get().time + std::max(0.f, delay));
}

void destroy(Component* component, float delay) {
    if (component && component->alive())
        World::get().queueDestroy(*component, Clock::get().time + std::max(0.f, delay));
}

void dontDestroyOnLoad(GameObject* object) {
    if (object) World::get().keepAcrossLoads(*object);
}

} // namespace rw

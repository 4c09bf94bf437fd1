#pragma once
// A template is a recipe: a function that builds a fresh object hierarchy under a given root.
// Cloning runs the recipe; nothing is copied from a live object.
#include <functional>
#include <memory>
#include <string>

namespace rw {

class GameObject;

class Template {
public:
    using Recipe = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe)
        : body_(std::make_shared<Body>(Body{std::move(name), std::move(recipe)})) {}

    bool valid() const { return body_ && body_->recipe; }
    explicit operator bool() const { return valid(); }
    const std::string& name() const {
        static const std::string none;
        return body_ ? body_->name : none;
    }
    void build(GameObject& root) const {
        if (valid()) body_->recipe(root);
    }

private:
    struct Body {
        std::string name;
        Recipe recipe;
    };
    std::shared_ptr<const Body> body_;
};

} // namespace rw

/*
 * Turns the active canvases into one vertex list and a short list of draws, walking each canvas's
 * objects depth first, a parent before its children, so later widgets cover earlier ones. Builder
 * holds the batch while it grows: an image or label first opens or extends a draw, then appends
 * its vertices, and that order must be kept. Images get their triangles from fillShape, which cuts
 * the rectangle to the filled part; labels get two triangles per glyph from the laid-out text.
 */
#include "platform/render/UiBatch.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace rw {

namespace {

// How a pressed or greyed-out widget's own image looks.
constexpr float kPressedShade = 0.72f;
constexpr float kDisabledShade = 0.55f;

// Warns once per name for the life of the process: the interface is rebuilt for every frame drawn,
// and a repeated warning would flood the log.
void reportMissingSprite(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::warning("No picture named '" + name + "': the image draws its plain colour.");
}

class Builder {
public:
    explicit Builder(const Font* font) : font_(font && font->loaded() ? font : nullptr) {}

    void canvas(GameObject& root) { visit(root); }
    UiBatch take() { return std::move(batch_); }

private:
    // Must run before vertex(), which counts into the last draw. A change of source or sprite
    // starts a new draw at the current vertex count: a plain image of 6 vertices, a label of 12
    // and another plain image give draws starting at 0, 6 and 18.
    void use(UiDraw::Source source, const TextureRef& sprite) {
        const auto at = static_cast<std::uint32_t>(batch_.vertices.size());
        if (!batch_.draws.empty()) {
            UiDraw& last = batch_.draws.back();
            if (last.source == source && last.sprite == sprite) return;
            if (last.count == 0) {
                last.source = source;
                last.sprite = sprite;
                return;
            }
        }
        batch_.draws.push_back(UiDraw{source, sprite, at, 0});
    }

    void vertex(glm::vec2 p, glm::vec2 uv, glm::vec4 colour, glm::vec2 local, glm::vec4 shape) {
        batch_.vertices.push_back(UiVertex{p, uv, colour, local, shape});
        batch_.draws.back().count += 1;
    }

    // An inactive object hides its whole subtree, while a disabled component is passed over and
    // the children are still visited.
    void visit(GameObject& g) {
        if (!g.activeInHierarchy()) return;
        for (const auto& c : g.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<Image*>(c.get())) {
                drawImage(g, *image);
            } else if (auto* text = dynamic_cast<Text*>(c.get())) {
                drawText(g, *text);
            }
        }
        for (const auto& ch : g.children()) visit(*ch);
    }

    // Cosine and sine of the object's turn about the view axis, from its world rotation.
    static glm::vec2 screenTurn(const GameObject& g) {
        const glm::vec3 right = g.transform().rotation() * glm::vec3(1.f, 0.f, 0.f);
        const glm::vec2 flat(right.x, right.y);
        const float len = glm::length(flat);
        // An object seen edge on has no direction left on the screen and is drawn unturned.
        return len > 1e-6f ? flat / len : glm::vec2(1.f, 0.f);
    }

    void drawImage(GameObject& g, const Image& image) {
        glm::vec4 colour = image.colour;
        if (const Selectable* s = g.getComponent<Selectable>()) {
            if (!s->isInteractable()) {
                colour = glm::vec4(glm::vec3(colour) * kDisabledShade, colour.a * 0.8f);
            } else if (s->pressed()) {
                colour = glm::vec4(glm::vec3(colour) * kPressedShade, colour.a);
            }
        }
        if (colour.a <= 0.f || image.fillAmount() <= 0.f) return;
        const ScreenRect r = screenRectOf(g);
        if (r.size().x <= 0.f || r.size().y <= 0.f) return;
        TextureRef sprite;
        if (!image.sprite.empty()) {
            sprite = Sprites::find(image.sprite);
            if (!sprite) reportMissingSprite(image.sprite);
        }
        use(sprite ? UiDraw::Source::Sprite : UiDraw::Source::White, sprite);
        const glm::vec2 half = r.size() * 0.5f;
        const glm::vec2 centre = r.centre();
        // The radius stops at half the shorter side: a 100 by 20 image asking for 30 gets 10. The
        // size check above keeps the clamp's upper bound above zero.
        const float radius = std::clamp(image.cornerRadius * Canvas::scaleFactor() * std::abs(g.transform().lossyScale().y),
                                        0.f, std::min(half.x, half.y));
        const glm::vec4 shape(half, radius, 0.f);
        const FillShape fill =
            fillShape(r.min, r.max, image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount());
        // An image turned about the screen's normal (a loading spinner) turns about its centre;
        // layout itself stays axis-aligned.
        const glm::vec2 turn = screenTurn(g);
        for (const glm::vec2& p : fill.triangles) {
            // Taken before the turn, so a part-filled image shows that part of its picture rather
            // than the whole squeezed into it, and the corner rounding turns with the image.
            const glm::vec2 uv = (p - r.min) / r.size();
            const glm::vec2 d = p - centre;
            vertex(centre + glm::vec2(d.x * turn.x - d.y * turn.y, d.x * turn.y + d.y * turn.x), uv, colour, d, shape);
        }
        ++batch_.images;
    }

    void drawText(GameObject& g, const Text& text) {
        if (!font_ || text.text().empty() || text.colour.a <= 0.f) return;
        const ScreenRect r = screenRectOf(g);
        const float scale = Canvas::scaleFactor() * std::abs(g.transform().lossyScale().y);
        const TextBlock block =
            layoutText(*font_, text.text(), text.fontSize * scale, text.bold, r.min, r.max, text.alignment);
        if (block.quads.empty()) return;
        use(UiDraw::Source::Font, nullptr);
        // The fourth shape value tells the shader how sharp the edge is: pixels per distance unit.
        const float sharpness = text.fontSize * scale / font_->bakeSize() * font_->distanceRange();
        // For 24 pixel text from a font baked at 48 with a distance range of 8, sharpness is 24 /
        // 48 * 8 = 4.
        const glm::vec4 shape(0.f, 0.f, sharpness, 1.f);
        for (const GlyphQuad& q : block.quads) {
            const glm::vec2 a = q.min, b(q.max.x, q.min.y), c = q.max, d(q.min.x, q.max.y);
            const glm::vec2 ua = q.uvMin, ub(q.uvMax.x, q.uvMin.y), uc = q.uvMax, ud(q.uvMin.x, q.uvMax.y);
            for (auto [p, uv] : {std::pair{a, ua}, {b, ub}, {c, uc}, {a, ua}, {c, uc}, {d, ud}}) {
                vertex(p, uv, text.colour, glm::vec2(0.f), shape);
            }
        }
        ++batch_.labels;
    }

    const Font* font_;
    UiBatch batch_;
};

glm::vec2 startDirection(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Bottom: return {0.f, -1.f};
    case FillOrigin::Right: return {1.f, 0.f};
    case FillOrigin::Top: return {0.f, 1.f};
    case FillOrigin::Left: return {-1.f, 0.f};
    }
    return {0.f, -1.f};
}

// Two triangles sharing the diagonal from a to b; findOccluders in the GL back end reads full
// images six vertices at a time.
void pushRect(FillShape& s, glm::vec2 a, glm::vec2 b) {
    s.triangles.insert(s.triangles.end(), {a, {b.x, a.y}, b, a, b, {a.x, b.y}});
}

} // namespace

FillShape fillShape(glm::vec2 min, glm::vec2 max, FillMethod method, FillOrigin origin, bool clockwise, float amount) {
    FillShape s;
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0.f) return s;
    if (amount >= 1.f) {
        pushRect(s, min, max);
        return s;
    }
    const glm::vec2 size = max - min;
    switch (method) {
    case FillMethod::Horizontal:
        if (origin == FillOrigin::Right) {
            pushRect(s, {max.x - size.x * amount, min.y}, max);
        } else {
            pushRect(s, min, {min.x + size.x * amount, max.y});
        }
        return s;
    case FillMethod::Vertical:
        if (origin == FillOrigin::Top) {
            pushRect(s, {min.x, max.y - size.y * amount}, max);
        } else {
            pushRect(s, min, {max.x, min.y + size.y * amount});
        }
        return s;
    case FillMethod::Radial: break;
    }
    // A fan from the centre through the rectangle's edge, with the corners the sweep passes as
    // vertices of their own so the covered part is exact.
    const glm::vec2 c = (min + max) * 0.5f;
    const glm::vec2 h = size * 0.5f;
    const float sign = clockwise ? -1.f : 1.f; // y up: clockwise turns the negative way
    const glm::vec2 d0 = startDirection(origin);
    const float a0 = std::atan2(d0.y, d0.x);
    const float sweep = amount * glm::two_pi<float>();
    std::vector<float> steps{0.f, sweep};
    const glm::vec2 corners[] = {{h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}, {h.x, -h.y}};
    for (const auto& k : corners) {
        // Angle from the start to the corner in the sweep's direction, brought into 0 to one turn.
        // For a square filled clockwise from the bottom by 0.25 the sweep is 90 degrees; the lower
        // left corner lies at 45 and is kept, the others at 135, 225 and 315 are not, so the fan
        // has two triangles.
        float rel = (std::atan2(k.y, k.x) - a0) * sign;
        while (rel < 0.f) rel += glm::two_pi<float>();
        while (rel >= glm::two_pi<float>()) rel -= glm::two_pi<float>();
        if (rel > 0.f && rel < sweep) steps.push_back(rel);
    }
    std::sort(steps.begin(), steps.end());
    auto edgePoint = [&](float rel) {
        const float a = a0 + sign * rel;
        const glm::vec2 d(std::cos(a), std::sin(a));
        // Distance along the ray to the vertical and horizontal sides; the nearer one is where it
        // leaves the rectangle. A ray parallel to a side gets a huge distance instead of a
        // division by zero.
        const float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i + 1] - steps[i] <= 0.f) continue;
        const glm::vec2 p = edgePoint(steps[i]);
        const glm::vec2 q = edgePoint(steps[i + 1]);
        s.triangles.insert(s.triangles.end(), {c, p, q});
    }
    return s;
}

UiBatch buildUi(const std::vector<Canvas*>& canvases, const Font* font) {
    Builder b(font);
    for (Canvas* c : canvases) {
        if (c && c->isActiveAndEnabled()) b.canvas(c->gameObject());
    }
    return b.take();
}

} // namespace rw

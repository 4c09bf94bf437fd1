/*
 * Merges opaque meshes into world-space ones grouped by look, noting which index range came from
 * which renderer. combine collects the renderers depth first, sorts their sub-meshes into pending
 * groups, then builds one mesh per group for the StaticBatch on root. The batched_ flag outlasts
 * the call, so a repeated call skips what is already merged.
 */
#include "platform/render/StaticBatch.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace rw {

namespace {
// A group keeps only the material of its first piece, so a piece may join only when these fields
// match exactly; colours that differ slightly make two groups.
bool sameLook(const Material& a, const Material& b) {
    return a.texture == b.texture && a.colour == b.colour && a.blend == b.blend && a.lit == b.lit &&
           a.emission == b.emission && a.fogged == b.fogged && a.doubleSided == b.doubleSided &&
           a.textureScale == b.textureScale && a.textureOffset == b.textureOffset;
}

void collect(GameObject& g, std::vector<MeshRenderer*>& out) {
    for (MeshRenderer* r : g.getComponents<MeshRenderer>()) out.push_back(r);
    for (const auto& ch : g.children()) collect(*ch, out);
}
} // namespace

std::size_t StaticBatch::sourceCount() const {
    std::size_t n = 0;
    for (const auto& g : groups_) n += g.sources.size();
    return n;
}

int StaticBatching::combine(GameObject& root) {
    std::vector<MeshRenderer*> renderers;
    collect(root, renderers);
    StaticBatch* batch = root.getComponent<StaticBatch>();

    struct Pending {
        Material material;
        MeshData data;
        std::vector<StaticBatch::Source> sources;
    };
    std::vector<Pending> pending;
    int merged = 0;
    for (MeshRenderer* r : renderers) {
        if (r->batched_ || !r->mesh) continue;
        bool opaque = true;
        // One transparent material keeps the whole renderer out, its opaque sub-meshes included.
        for (const auto& m : r->materials) opaque = opaque && !m.transparent();
        if (!opaque) continue;
        const glm::mat4 toWorld = r->gameObject().transform().localToWorld();
        const Mesh& mesh = *r->mesh;
        // Sub-meshes become separate pieces so each lands in the group of its own material.
        for (std::size_t s = 0; s < mesh.subMeshes().size(); ++s) {
            const SubMesh& sub = mesh.subMeshes()[s];
            const Material& mat = r->materialFor(s);
            auto it = std::find_if(pending.begin(), pending.end(),
                                   [&](const Pending& p) { return sameLook(p.material, mat); });
            if (it == pending.end()) {
                pending.push_back(Pending{mat, {}, {}});
                it = pending.end() - 1;
            }
            MeshData piece;
            piece.vertices = mesh.vertices();
            piece.indices.assign(mesh.indices().begin() + sub.firstIndex,
                                 mesh.indices().begin() + sub.firstIndex + sub.indexCount);
            // Taken before the append, while the size still marks where this piece begins: after
            // 36 earlier indices, a piece of 6 is recorded as first 36, count 6.
            const auto first = static_cast<std::uint32_t>(it->data.indices.size());
            it->data.append(piece, toWorld);
            it->sources.push_back({Ref<MeshRenderer>(r), first, static_cast<std::uint32_t>(piece.indices.size())});
        }
        r->batched_ = true;
        ++merged;
    }
    if (pending.empty()) return merged;
    if (!batch) batch = root.addComponent<StaticBatch>();
    for (auto& p : pending) {
        // Groups from an earlier call stay as they are; new pieces get groups of their own even
        // when the look matches.
        batch->groups_.push_back(StaticBatch::Group{p.material, p.data.build(), std::move(p.sources)});
    }
    return merged;
}

} // namespace rw

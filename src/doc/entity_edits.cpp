#include "doc/entity_edits.hpp"

#include "doc/entity_transform.hpp"

namespace tessary::doc {

bool set_entity_visible(EntitySpace& space, Handle handle, bool visible) {
  return space.find_mut(handle, [&](Entity& e) { e.props.visible = visible; });
}

bool refresh_hatch_loops(EntitySpace& space, Handle handle,
                         const std::unordered_map<Handle, std::vector<geom::LwVertex>>& polylines) {
  return space.find_mut(handle, [&](Entity& e) {
    auto* hatch = get_if<Hatch>(&e.kind);
    if (hatch == nullptr || polylines.empty()) return;
    for (HatchLoop& loop : hatch->loops) {
      if (loop.sources.size() != 1) continue;
      const auto it = polylines.find(loop.sources.front());
      if (it != polylines.end()) loop.vertices = it->second;
    }
  });
}

bool retarget_reference(EntitySpace& space, Handle handle, const RetargetRequest& request) {
  return space.find_mut(handle, [&](Entity& e) {
    auto* ins = get_if<Insert>(&e.kind);
    if (ins == nullptr) return;
    ins->block = request.block;
    for (Attrib& att : ins->attribs) {
      std::string key = att.tag;
      for (char& c : key) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      const auto it = request.attributes.find(key);
      if (it == request.attributes.end()) continue;
      const geom::Vec2 d = request.to_world.apply(it->second) - request.origin;
      EntityKind text{std::move(att.text)};
      transform(text, geom::Affine2{1, 0, 0, 1, d.x, d.y});
      att.text = get<Text>(std::move(text));
    }
  });
}

}  // namespace tessary::doc

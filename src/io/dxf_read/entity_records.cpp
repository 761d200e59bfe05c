#include "io/dxf_read/entity_records.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "color/white_space.hpp"
#include "doc/document.hpp"
#include "doc/unicode_text.hpp"
#include "io/dxf_read/handle_text.hpp"
#include "io/dxf_read/mappings.hpp"
#include "io/dxf_read/mtext_record.hpp"
#include "io/payload/app_xdata.hpp"

namespace tessary::io {
namespace {

void count_skip(uint64_t& skipped) {
  if (skipped != std::numeric_limits<uint64_t>::max()) ++skipped;
}

// The plot style an entity names by handle after its "AcDbEntity" marker.
std::optional<std::string> plot_style_handle(Groups groups) {
  bool after_marker = false;
  for (const auto& g : groups) {
    if (g.code == 100) {
      if (after_marker) return std::nullopt;
      after_marker = g.value.text_view() == "AcDbEntity";
    } else if (after_marker && g.code == 390) {
      return key_text(g.value.to_text());
    }
  }
  return std::nullopt;
}

doc::Attrib read_attribute(Groups groups, const doc::EntityProps& insert_props) {
  Groups own = groups, embedded;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code == 101) {
      own = groups.first(i);
      embedded = groups.subspan(i + 1);
      break;
    }
  }
  const doc::EntityProps props = read_entity_properties(groups);
  doc::Attrib a;
  if (!embedded.empty()) {
    a.multiline = doc::AttribMultiline{read_mtext_record(embedded, props.extrusion.z), {}};
  }
  a.text = read_text_properties(own);
  a.tag = group_text(own, 2);
  a.invisible = (group_int(own, 70) & 1) != 0;
  a.modes = read_attribute_extra_flags(own);

  // Overrides: what the attribute sets apart from its block reference.
  const std::string layer = group_text(groups, 8);
  if (!layer.empty() && !doc::ascii_iequals(layer, insert_props.layer)) a.props.layer = layer;
  if (first_group(groups, 62) || first_group(groups, 420)) a.props.color = props.color;
  const std::string linetype = group_text(groups, 6);
  if (!linetype.empty()) a.props.linetype = linetype;
  if (first_group(groups, 370)) a.props.lineweight = props.lineweight;
  return a;
}

struct MeshVertex {
  geom::Point3 p;
  double bulge = 0.0, start_width = 0.0, end_width = 0.0;
};

// The faces of a polyface mesh: four vertex numbers each, negative for an
// invisible edge, 0 for an unused corner.
std::vector<doc::EntityKind> polyface_faces(const std::vector<MeshVertex>& vertices,
                                            const std::vector<std::array<int64_t, 4>>& faces) {
  std::vector<doc::EntityKind> out;
  for (const auto& face : faces) {
    doc::Face3d f;
    int corners = 0;
    bool dropped = false;
    for (const int64_t n : face) {
      if (n == 0) continue;
      const uint64_t index = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
      if (index > vertices.size()) {
        dropped = true;
        break;
      }
      if (corners == 4) break;
      f.corners[size_t(corners)] = vertices[index - 1].p;
      if (n < 0) f.hidden_edges |= static_cast<uint8_t>(1u << corners);
      ++corners;
    }
    if (dropped || corners < 3) continue;
    if (corners == 3) {
      f.corners[3] = f.corners[2];
      if (f.hidden_edges & 4) f.hidden_edges |= 8;
    }
    out.emplace_back(f);
  }
  return out;
}

// The quadrilaterals of an M by N polygon mesh.
std::vector<doc::EntityKind> polygon_mesh_faces(const std::vector<MeshVertex>& vertices,
                                                Groups polyline, int64_t flags) {
  const uint64_t count = vertices.size();
  const int64_t m71 = group_int(polyline, 71), n72 = group_int(polyline, 72);
  const int64_t m73 = group_int(polyline, 73), n74 = group_int(polyline, 74);
  const auto fits = [&](int64_t m, int64_t n, bool exact) {
    if (m < 2 || n < 2) return false;
    const auto prod = static_cast<unsigned __int128>(m) * static_cast<unsigned __int128>(n);
    return exact ? prod == count : prod <= count;
  };
  int64_t m = 0, n = 0;
  if (fits(m71, n72, true)) {
    m = m71, n = n72;
  } else if (fits(m73, n74, true)) {
    m = m73, n = n74;
  } else if (fits(m71, n72, false)) {
    m = m71, n = n72;
  } else {
    return {};
  }
  const int64_t rows = (flags & 1) ? m : m - 1;
  const int64_t cols = (flags & 32) ? n : n - 1;
  std::vector<doc::EntityKind> out;
  const auto at = [&](int64_t i, int64_t j) { return uint64_t((i % m) * n + (j % n)); };
  for (int64_t i = 0; i < rows; ++i) {
    for (int64_t j = 0; j < cols; ++j) {
      const uint64_t idx[4] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
      bool ok = true;
      for (const uint64_t k : idx) ok = ok && k < count;
      if (!ok) continue;
      doc::Face3d f;
      for (int c = 0; c < 4; ++c) f.corners[size_t(c)] = vertices[idx[c]].p;
      out.emplace_back(f);
    }
  }
  return out;
}

struct PolylineResult {
  std::vector<doc::EntityKind> kinds;  // empty: no entity (a mesh without faces)
  doc::EntityProps props;
};

PolylineResult read_polyline(const DxfRecord& polyline, const std::vector<DxfRecord>& records,
                             size_t& cursor, SharedNames* names) {
  const int64_t flags = group_int(polyline.groups, 70);
  std::vector<MeshVertex> vertices;
  std::vector<std::array<int64_t, 4>> faces;
  while (cursor < records.size() && records[cursor].kind == "VERTEX") {
    const Groups v = records[cursor].groups;
    ++cursor;
    const int64_t vf = group_int(v, 70);
    if ((vf & 128) && !(vf & 64)) {
      faces.push_back({group_int(v, 71), group_int(v, 72), group_int(v, 73), group_int(v, 74)});
    } else if (!(vf & 16)) {
      vertices.push_back(
          MeshVertex{group_point3(v, 10), group_real(v, 42), group_real(v, 40), group_real(v, 41)});
    }
  }
  if (cursor < records.size() && records[cursor].kind == "SEQEND") ++cursor;

  PolylineResult out;
  out.props = read_entity_properties(polyline.groups, names);
  if (flags & 64) {
    out.kinds = polyface_faces(vertices, faces);
  } else if (flags & 16) {
    out.kinds = polygon_mesh_faces(vertices, polyline.groups, flags);
  } else if (flags & 8) {
    doc::Polyline3d p;
    p.points.reserve(vertices.size());
    for (const auto& v : vertices) p.points.push_back(v.p);
    p.closed = flags & 1;
    out.kinds.emplace_back(std::move(p));
  } else {
    const double s = out.props.extrusion.z < 0.0 ? -1.0 : 1.0;
    doc::LwPolyline p;
    p.vertices.reserve(vertices.size());
    for (const auto& v : vertices)
      p.vertices.push_back(
          geom::LwVertex{{v.p.x * s, v.p.y}, v.bulge * s, v.start_width, v.end_width});
    const double width = std::min(group_real(polyline.groups, 40), group_real(polyline.groups, 41));
    p.const_width = width > 0.0 ? width : 0.0;
    p.elevation = group_real(polyline.groups, 30);
    p.closed = flags & 1;
    p.plinegen = flags & 128;
    out.kinds.emplace_back(std::move(p));
  }
  return out;
}

}  // namespace

std::vector<ConvertedEntity> convert_entity_records(const std::vector<DxfRecord>& records,
                                                    doc::Document& drawing,
                                                    DxfImportContext& context, uint64_t& skipped) {
  std::vector<ConvertedEntity> out;
  out.reserve(records.size());
  size_t cursor = 0;
  while (cursor < records.size()) {
    const DxfRecord& r = records[cursor++];
    const std::string_view type = r.kind;
    if (type == "VERTEX" || type == "ATTRIB") {
      count_skip(skipped);
      continue;
    }
    if (type == "SEQEND") continue;

    std::optional<std::string> owner = entity_owner_handle(r.groups);
    const auto* g67 = first_group(r.groups, 67);
    const bool paper = g67 && g67->value.as_int() == 1;
    const auto* g5 = first_group(r.groups, 5);
    const std::optional<doc::Handle> handle =
        g5 ? doc::Handle::parse_hex(g5->value.is_text() ? g5->value.text_view()
                                                        : g5->value.to_text())
           : std::nullopt;

    std::vector<doc::EntityKind> further;
    std::optional<ConvertedRecord> converted;
    if (type == "POLYLINE") {
      PolylineResult pl = read_polyline(r, records, cursor, &context.names);
      if (pl.kinds.empty()) {
        count_skip(skipped);
        continue;
      }
      converted = ConvertedRecord{std::move(pl.props), std::move(pl.kinds.front())};
      further.assign(std::make_move_iterator(pl.kinds.begin() + 1),
                     std::make_move_iterator(pl.kinds.end()));
    } else {
      converted = convert_entity_record(type, r.groups, &context.names);
      if (converted) {
        if (const auto ps = plot_style_handle(r.groups)) {
          if (const std::string* name = DxfImportContext::find(context.plot_style_names, *ps))
            converted->props.plotStyle = *name;
        }
      }
      if (type == "INSERT") {
        std::vector<doc::Attrib> attribs;
        const auto* g66 = first_group(r.groups, 66);
        if (g66 && g66->value.as_int() == 1) {
          const doc::EntityProps no_props;
          const doc::EntityProps& insert_props = converted ? converted->props : no_props;
          while (cursor < records.size() && records[cursor].kind == "ATTRIB")
            attribs.push_back(read_attribute(records[cursor++].groups, insert_props));
          if (cursor < records.size() && records[cursor].kind == "SEQEND") ++cursor;
        }
        if (converted) {
          if (auto* ins = doc::get_if<doc::Insert>(&converted->kind))
            ins->attribs = std::move(attribs);
        }
      }
    }
    if (!converted) {
      if (type == "HATCH") count_skip(skipped);
      continue;
    }

    doc::Handle h;
    if (handle) {
      h = *handle;
      if (h.value >= drawing.handle_seed)
        drawing.handle_seed =
            h.value == std::numeric_limits<uint64_t>::max() ? h.value : h.value + 1;
    } else {
      h = take_document_handle(drawing);
    }

    if (type == "INSERT") {
      if (const auto* ins = doc::get_if<doc::Insert>(&converted->kind))
        context.referenced_block_names.insert(ascii_upper(ins->block));
    }

    out.push_back(ConvertedEntity{owner, paper,
                                  std::make_shared<doc::Entity>(doc::Entity{
                                      std::move(converted->kind), converted->props, h})});
    if (!further.empty()) {
      auto more = entities_from_geometry(std::move(further), out.back().entity->props, owner, paper,
                                         drawing);
      for (auto& e : more) out.push_back(std::move(e));
    }
  }

  // A handle may name one entity only: the first holder keeps it, in this
  // run or an earlier one, and a later one takes a fresh handle. Once the
  // handles run out there is none to give, and the entity is left out.
  context.entity_handles.reserve(context.entity_handles.size() + out.size());
  bool dropped = false;
  for (auto& c : out) {
    if (context.entity_handles.insert(c.entity->handle.value).second) continue;
    const doc::Handle old = c.entity->handle;
    bool fresh = false;
    do {
      c.entity->handle = take_document_handle(drawing);
      fresh = context.entity_handles.insert(c.entity->handle.value).second;
    } while (!fresh && c.entity->handle.value != std::numeric_limits<uint64_t>::max());
    if (fresh) {
      context.warn(fmt::format("{} {}: handle already in use, given handle {}",
                               c.entity->display_name(), old.to_hex(), c.entity->handle.to_hex()));
    } else {
      context.warn(fmt::format("{} {}: handle already in use and no handle left, left out",
                               c.entity->display_name(), old.to_hex()));
      c.entity.reset();
      dropped = true;
      count_skip(skipped);
    }
  }
  if (dropped) std::erase_if(out, [](const ConvertedEntity& c) { return !c.entity; });
  return out;
}

std::optional<ConvertedRecord> entity_from_dxf_groups(std::string_view type_name, Groups groups) {
  return convert_entity_record(ascii_upper(type_name), groups);
}

}  // namespace tessary::io

#include "velkarin/io/dxf/reader/section_reader/object_dispatch.hpp"

#include <unordered_map>

#include "velkarin/document/assoc_class_names.hpp"
#include "velkarin/document/document.hpp"
#include "velkarin/tables/unicode_upper.hpp"

namespace velkarin {

namespace {

// Stage 1: the records this section reads itself (and the dynamic-block
// records it hands on).
constexpr ObjectReaderRow kOwnRows[] = {
    {"DICTIONARY", read_dxf_dictionary},
    {"LAYOUT", read_dxf_layout},
    {"XRECORD"},
    {"SPATIAL_FILTER"},
    {"SPATIALFILTER"},
    {"GROUP"},
    {"DBCOLOR"},
    {"FIELDLIST"},
    {"ACDBFIELDLIST"},
    {"IMAGEDEF_REACTOR"},
    {"RASTERVARIABLES"},
    {"ACDB_ALDIMOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_ANGDIMOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_ANNOTSCALEOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_BLKREFOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_DMDIMOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_FCFOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_HATCHSCALECONTEXTDATA_CLASS"},
    {"ACDB_HATCHVIEWCONTEXTDATA_CLASS"},
    {"ACDB_LEADEROBJECTCONTEXTDATA_CLASS"},
    {"ACDB_MLEADEROBJECTCONTEXTDATA_CLASS"},
    {"ACDB_MTEXTATTRIBUTEOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_MTEXTOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_ORDDIMOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_RADIMLGOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_RADIMOBJECTCONTEXTDATA_CLASS"},
    {"ACDB_TEXTOBJECTCONTEXTDATA_CLASS"},
    {"MLEADERSTYLE"},
    {"MLINESTYLE"},
    {"IMAGEDEF"},
    {"DWFDEFINITION"},
    {"DGNDEFINITION"},
    {"PDFDEFINITION"},
    {"FIELD"},
    {"ACDBFIELD"},
    {"GEODATA"},
    {"MATERIAL"},
    {"SCALE"},
    {"ACDBPLACEHOLDER"},
    {"ACDBDICTIONARYWDFLT"},
    {"PLOTSETTINGS"},
    {"VISUALSTYLE"},
    {"ACDSRECORD"},
    {"ACDSSCHEMA"},
    {"BREAKDATA"},
    {"BREAKPOINTREF"},
    {"CELLSTYLEMAP"},
    {"DUMMY"},
    {"IDBUFFER"},
    {"INDEX"},
    {"LAYER_INDEX"},
    {"LONG_TRANSACTION"},
    {"OBJECT_PTR"},
    {"PARTIAL_VIEWING_FILTER"},
    {"TABLEGEOMETRY"},
    {"TABLESTYLE"},
    {"TABLECONTENT"},
    {"SORTENTSTABLE"},
    {"WIPEOUTVARIABLES"},
    {"DICTIONARYVAR", read_dxf_dictionary_var},
    // Dynamic-block and solid-history records.
    {"ACAD_EVALUATION_GRAPH"},
    {"ACDBBLOCKPARAMDEPENDENCYBODY"},
    {"ACDB_BLOCKREPRESENTATION_DATA"},
    {"ACDB_DYNAMICBLOCKPROXYNODE"},
    {"ACDB_DYNAMICBLOCKPURGEPREVENTER_VERSION"},
    {"ACSH_BOOLEAN_CLASS"},
    {"ACSH_BOX_CLASS"},
    {"ACSH_BREP_CLASS"},
    {"ACSH_CHAMFER_CLASS"},
    {"ACSH_CONE_CLASS"},
    {"ACSH_CYLINDER_CLASS"},
    {"ACSH_EXTRUSION_CLASS"},
    {"ACSH_FILLET_CLASS"},
    {"ACSH_HISTORY_CLASS"},
    {"ACSH_LOFT_CLASS"},
    {"ACSH_PYRAMID_CLASS"},
    {"ACSH_REVOLVE_CLASS"},
    {"ACSH_SPHERE_CLASS"},
    {"ACSH_SWEEP_CLASS"},
    {"ACSH_TORUS_CLASS"},
    {"ACSH_WEDGE_CLASS"},
    {"BLOCKALIGNEDCONSTRAINTPARAMETER"},
    {"BLOCKALIGNMENTGRIP"},
    {"BLOCKALIGNMENTPARAMETER"},
    {"BLOCKANGULARCONSTRAINTPARAMETER"},
    {"BLOCKARRAYACTION"},
    {"BLOCKBASEPOINTPARAMETER"},
    {"BLOCKDIAMETRICCONSTRAINTPARAMETER"},
    {"BLOCKFLIPACTION"},
    {"BLOCKFLIPGRIP"},
    {"BLOCKFLIPPARAMETER"},
    {"BLOCKGRIPLOCATIONCOMPONENT"},
    {"BLOCKHORIZONTALCONSTRAINTPARAMETER"},
    {"BLOCKLINEARCONSTRAINTPARAMETER"},
    {"BLOCKLINEARGRIP"},
    {"BLOCKLINEARPARAMETER"},
    {"BLOCKLOOKUPACTION"},
    {"BLOCKLOOKUPGRIP"},
    {"BLOCKLOOKUPPARAMETER"},
    {"BLOCKMOVEACTION"},
    {"BLOCKPARAMDEPENDENCYBODY"},
    {"BLOCKPOINTPARAMETER"},
    {"BLOCKPOLARGRIP"},
    {"BLOCKPOLARPARAMETER"},
    {"BLOCKPOLARSTRETCHACTION"},
    {"BLOCKPROPERTIESTABLEGRIP"},
    {"BLOCKRADIALCONSTRAINTPARAMETER"},
    {"BLOCKROTATEACTION"},
    {"BLOCKROTATIONGRIP"},
    {"BLOCKROTATIONPARAMETER"},
    {"BLOCKSCALEACTION"},
    {"BLOCKSTRETCHACTION"},
    {"BLOCKUSERPARAMETER"},
    {"BLOCKVERTICALCONSTRAINTPARAMETER"},
    {"BLOCKVISIBILITYGRIP"},
    {"BLOCKVISIBILITYPARAMETER"},
    {"BLOCKXYGRIP"},
    {"BLOCKXYPARAMETER"},
};

// Stage 3: class-defined objects.
constexpr std::string_view kClassObjectNames[] = {
    "ACDBCURVEPATH",
    "ACDBDATATABLE",
    "ACDBDETAILVIEWSTYLE",
    "ACDBMOTIONPATH",
    "ACDBPOINTCLOUDCOLORMAP",
    "ACDBPOINTCLOUDDEF",
    "ACDBPOINTCLOUDDEFEX",
    "ACDBPOINTCLOUDDEF_EX",
    "ACDBPOINTCLOUDDEF_REACTOR",
    "ACDBPOINTCLOUDDEF_REACTOR_EX",
    "ACDBPOINTPATH",
    "ACDBSECTIONVIEWSTYLE",
    "ACDBSYMODELSPACEVIEWSELSET",
    "ACDBVIEWREP",
    "ACDBVIEWREPMODELSPACESOURCE",
    "ACDBVIEWREPORIENTATION",
    "ACDBVIEWREPORIENTATIONDEF",
    "ACDBVIEWREPSECTIONDEFINITION",
    "ACDBVIEWREPSOURCEMGR",
    "ACDBVIEWREPSTANDARD",
    "ACMECOMMANDHISTORY",
    "ACMESCOPE",
    "ACMESTATEMGR",
    "CONTEXTDATAMANAGER",
    "COORDINATION_MODEL_DEFINITION",
    "CSACDOCUMENTOPTIONS",
    "CURVEPATH",
    "DATALINK",
    "DATATABLE",
    "DETAILVIEWSTYLE",
    "GEOMAPIMAGE",
    "GRADIENT_BACKGROUND",
    "GROUND_PLANE_BACKGROUND",
    "IBL_BACKGROUND",
    "IMAGE_BACKGROUND",
    "LAYERFILTER",
    "LIGHTLIST",
    "MENTALRAYRENDERSETTINGS",
    "MOTIONPATH",
    "NAVISWORKSMODELDEF",
    "PARTIAL_VIEWING_INDEX",
    "POINTCLOUDCOLORMAP",
    "POINTCLOUDDEF",
    "POINTCLOUDDEFEX",
    "POINTCLOUDDEF_REACTOR",
    "POINTCLOUDDEF_REACTOR_EX",
    "POINTPATH",
    "RAPIDRTRENDERENVIRONMENT",
    "RAPIDRTRENDERSETTINGS",
    "RENDERENTRY",
    "RENDERENVIRONMENT",
    "RENDERGLOBAL",
    "RENDERSETTINGS",
    "SECTIONVIEWSTYLE",
    "SECTION_MANAGER",
    "SECTION_SETTINGS",
    "SKYLIGHT_BACKGROUND",
    "SOLID_BACKGROUND",
    "SPATIAL_INDEX",
    "SUN",
    "SUNSTUDY",
    "TVDEVICEPROPERTIES",
    "VBA_PROJECT",
    "ACDBPERSSUBENTMANAGER",
    "PERSUBENTMGR",
};

// Stage 4, compared upper-cased.
constexpr std::string_view kLineStyleNames[] = {"LSDEFINITION",        "LSPOINTCOMPONENT",
                                                "LSSYMBOLCOMPONENT",   "LSINTERNALCOMPONENT",
                                                "LSCOMPOUNDCOMPONENT", "LSSTROKEPATTERNCOMPONENT"};
constexpr std::string_view kGenericObjectNames[] = {"NPOCOLLECTION",
                                                    "MCDBCONTAINER2",
                                                    "XREFPANELOBJECT",
                                                    "EXACXREFPANELOBJECT",
                                                    "ACAD_PROXY_OBJECT_WRAPPER",
                                                    "AEC_REFEDIT_STATUS_TRACKER"};

bool contains(std::span<const std::string_view> names, std::string_view name) {
  for (const std::string_view n : names)
    if (n == name) return true;
  return false;
}

}  // namespace

ObjectDispatch find_object_reader(std::string_view name) {
  static const std::unordered_map<std::string_view, ObjectRecordReader> own = [] {
    std::unordered_map<std::string_view, ObjectRecordReader> m;
    for (const ObjectReaderRow& row : kOwnRows) m.emplace(row.name, row.read);
    return m;
  }();
  if (const auto it = own.find(name); it != own.end()) return {true, it->second};
  if (is_assoc_class_name(name)) return {true, nullptr};
  if (contains(kClassObjectNames, name)) return {true, nullptr};
  const std::string upper = ascii_upper(name);
  if (contains(kLineStyleNames, upper) || name == "ACAD_PROXY_OBJECT" ||
      contains(kGenericObjectNames, upper))
    return {true, nullptr};
  return {};
}

ObjectRecordResult read_object_record(DxfPairReader& reader, Document& document,
                                      std::string_view name) {
  const ObjectRecordContext context{name, document.version};
  const ObjectDispatch dispatch = find_object_reader(name);
  if (dispatch.read != nullptr) return dispatch.read(reader, document, context);
  if (!dispatch.known) {
    push_warning(document.warnings, WarningKind::Info,
                 "Object not supported, read as Unknown: " + std::string(name));
  }
  return read_dxf_unknown_object(reader, document, context);
}

}  // namespace velkarin

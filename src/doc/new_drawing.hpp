#pragma once
// The drawings every new or imported drawing starts from: the standard
// layers, linetypes, styles, layouts, constraint settings, annotation scales
// and the first handle.

#include "doc/document.hpp"

namespace tessary::doc {

// The inch drawing: the imperial scale list and no header variables (the
// new-drawing command adds the imperial set; a reader fills them from the
// file).
Document new_document();
// The millimetre drawing: the metric header, the metric scale list, and
// "ISO-25" after "Standard" as the current dimension style.
Document new_metric_document();

}  // namespace tessary::doc

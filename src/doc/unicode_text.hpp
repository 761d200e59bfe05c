#pragma once
// The UTF-8 helpers live below the drawing database, where the text and font
// layer shares them; the drawing's own code keeps calling them by these
// names.

#include "color/unicode_text.hpp"

namespace tessary::doc {

using color::append_utf8;
using color::ascii_iequals;
using color::ascii_lower;
using color::count_scalar_values;
using color::decode_utf8;
using color::encode_utf8;
using color::valid_utf8;

}  // namespace tessary::doc

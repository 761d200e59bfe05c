#pragma once
// The words of a multiline text without its format codes, with line breaks:
// what inquiry, editing, file import and dimension text show. Never looks
// at fonts.

#include <string>
#include <string_view>

namespace tessary::fonts {

std::string mtext_plain_text(std::string_view contents);

}  // namespace tessary::fonts

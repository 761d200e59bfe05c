// String, conversion, symbol and file-name builtins: positions count
// characters, never bytes.

#include <gtest/gtest.h>

#include "engine/lisp/unicode_case.hpp"
#include "real_harness.hpp"

namespace tessary::engine::lisp {
namespace {

using testing::LispCase;
using testing::RealLisp;

void expect_cases(std::span<const LispCase> cases) {
  RealLisp l;
  for (const LispCase& c : cases) EXPECT_EQ(l.eval(c.code), c.expected) << c.code;
}

TEST(LispStrings, BuildingAndCutting) {
  const LispCase cases[] = {
      {"(strcat)", "\"\""},
      {"(strcat \"a\" \"bc\")", "\"abc\""},
      {"(strcat 5)", "error: bad argument type: stringp: 5"},
      {"(strcat \"a\" nil)", "error: bad argument type: stringp: nil"},
      {"(strlen)", "0"},
      {"(strlen \"a\" \"bb\" \"ccc\")", "6"},
      {"(strlen \"\u00E9\u00E9\")", "2"},
      {"(substr \"hello\" 2 3)", "\"ell\""},
      {"(substr \"hello\" 6)", "\"\""},
      {"(substr \"hello\" 9 2)", "\"\""},
      {"(substr \"hello\" 4 10)", "\"lo\""},
      {"(substr \"hello\" 0)", "error: bad argument value: positive 0"},
      {"(substr \"hello\" 1 -1)", "error: bad argument value: non-negative -1"},
      {"(substr \"hello\" 1 0)", "\"\""},
      {"(substr \"h\u00E9llo\" 2 2)", "\"\u00E9l\""},
      {"(substr 'a 1)", "error: bad argument type: stringp: A"},
      {"(substr \"a\" 1.0)", "error: bad argument type: fixnump: 1.0"},
      {"(substr \"a\")", "error: too few arguments"},
      {"(strcase \"abc\")", "\"ABC\""},
      {"(strcase \"abc\" nil)", "\"ABC\""},
      {"(strcase \"ABC\" t)", "\"abc\""},
      {"(strcase \"stra\u00DFe\")", "\"STRASSE\""},
      {"(strcase \"\u00C9t\u00E9\" t)", "\"\u00E9t\u00E9\""},
  };
  expect_cases(cases);
}

TEST(LispStrings, NumbersFromAndToText) {
  const LispCase cases[] = {
      {"(itoa -12)", "\"-12\""},
      {"(itoa 1.0)", "error: bad argument type: fixnump: 1.0"},
      {"(atoi \"  42abc\")", "42"},
      {"(atoi \"-12\")", "-12"},
      {"(atoi \"+5\")", "5"},
      {"(atoi \"+-5\")", "0"},
      {"(atoi \"-\")", "0"},
      {"(atoi \"99999999999\")", "1215752191"},
      {"(atoi \"4294967297\")", "1"},
      {"(atoi \"3000000000\")", "-1294967296"},
      {"(atoi \"99999999999999999999\")", "0"},
      {"(atoi \"\u00A017\")", "17"},
      {"(atof \"3.5xyz\")", "3.5"},
      {"(atof \".5\")", "0.5"},
      {"(atof \"12.\")", "12.0"},
      {"(atof \"1.5e3\")", "1500.0"},
      {"(atof \"1e\")", "1.0"},
      {"(atof \"infinity\")", "0.0"},
      {"(atof \"1,5\")", "1.0"},
      {"(atof \"1e400\")", "1.0e+040"},
      {"(atof \"1e-400\")", "0.0"},
      {"(atof \" -2.5\")", "-2.5"},
      {"(chr 65)", "\"A\""},
      {"(chr 55296)", "\"\""},
      {"(chr -1)", "\"\""},
      {"(chr 1114112)", "\"\""},
      {"(strlen (chr 0))", "1"},
      {"(ascii \"\")", "0"},
      {"(ascii \"Ab\")", "65"},
      {"(ascii \"\u00E9\")", "233"},
  };
  expect_cases(cases);
}

TEST(LispStrings, ReadSortAndSymbols) {
  const LispCase cases[] = {
      {"(read \"(a b) c\")", "(A B)"},
      {"(read \"\")", "nil"},
      {"(read \"   \")", "nil"},
      {"(read)", "nil"},
      {"(read nil)", "nil"},
      {"(read \"(a\")", "error: malformed list on input"},
      {"(read 5)", "error: bad argument type: stringp: 5"},
      {"(read \"a\" \"b\")", "error: too many arguments"},
      {"(acad_strlsort '(\"b\" \"A\" \"a\"))", "(\"A\" \"a\" \"b\")"},
      {"(acad_strlsort nil)", "nil"},
      {"(acad_strlsort '(\"a\" 1))", "error: bad argument type: stringp: 1"},
      {"(acad_strlsort \"a\")", "error: bad argument type: listp: \"a\""},
      {"(vl-prin1-to-string \"a\\\"b\")", "\"\\\"a\\\\\\\"b\\\"\""},
      {"(vl-princ-to-string '(1 \"a\"))", "\"(1 a)\""},
      {"(vl-symbol-name 'abc)", "\"ABC\""},
      {"(vl-symbol-name \"abc\")", "error: bad argument type: symbolp: \"abc\""},
      {"(vl-symbolp 'a)", "T"},
      {"(vl-symbolp nil)", "nil"},
  };
  expect_cases(cases);
}

TEST(LispStrings, SearchReplaceTrimAndTranslate) {
  const LispCase cases[] = {
      {"(vl-string-search \"b\" \"abcb\")", "1"},
      {"(vl-string-search \"b\" \"abcb\" 2)", "3"},
      {"(vl-string-search \"b\" \"abcb\" -5)", "1"},
      {"(vl-string-search \"\" \"abc\" 10)", "10"},
      {"(vl-string-search \"z\" \"abc\")", "nil"},
      {"(vl-string-search \"l\" \"\u00E9l\")", "1"},
      {"(vl-string-subst \"X\" \"a\" \"banana\")", "\"bXnana\""},
      {"(vl-string-subst \"X\" \"a\" \"banana\" 2)", "\"banXna\""},
      {"(vl-string-subst \"X\" \"\" \"banana\")", "\"banana\""},
      {"(vl-string-subst \"X\" \"a\" \"banana\" 99)", "\"banana\""},
      {"(vl-string-trim \" \\t\" \"  word\\t\")", "\"word\""},
      {"(vl-string-left-trim \" \\t\" \"  word\\t\")", "\"word\\t\""},
      {"(vl-string-right-trim \" \" \"  w \")", "\"  w\""},
      {"(vl-string-trim \"\" \" w \")", "\" w \""},
      {"(vl-string-translate \"abc\" \"xy\" \"aabbcc\")", "\"xxyyyy\""},
      {"(vl-string-translate \"ab\" \"ba\" \"ab\")", "\"ba\""},
      {"(vl-string-translate \"a\" \"\" \"aa\")", "\"aa\""},
      {"(vl-list->string '(72 -1 105))", "\"Hi\""},
      {"(vl-list->string '(72 \"i\"))", "error: bad argument type: fixnump: \"i\""},
      {"(vl-string->list \"\")", "nil"},
      {"(vl-string->list \"A\u00E9\")", "(65 233)"},
  };
  expect_cases(cases);
}

TEST(LispStrings, StrcatLimitIsExactlyEightMebibytes) {
  RealLisp l;
  l.lisp.set_global("HALF", LispValue::string(std::string(4194304, 'x')));
  EXPECT_EQ(l.eval("(strlen (strcat half half))"), "8388608");
  EXPECT_EQ(l.eval("(strcat half half \"y\")"),
            "error: out of memory: string longer than 8388608 bytes");
  // The size error cannot be caught.
  EXPECT_EQ(l.eval("(vl-catch-all-apply 'strcat (list half half \"y\"))"),
            "error: out of memory: string longer than 8388608 bytes");
}

TEST(LispStrings, FileNamesAreTakenApartAsText) {
  const LispCase cases[] = {
      {"(vl-filename-base \"C:\\\\dwg\\\\plan.rev.lsp\")", "\"plan.rev\""},
      {"(vl-filename-extension \"C:\\\\dwg\\\\plan.rev.lsp\")", "\".lsp\""},
      {"(vl-filename-directory \"C:\\\\dwg\\\\plan.rev.lsp\")", "\"C:\\\\dwg\""},
      {"(vl-filename-base \"/home/user/.profile\")", "\".profile\""},
      {"(vl-filename-extension \"/home/user/.profile\")", "nil"},
      {"(vl-filename-directory \"/home/user/.profile\")", "\"/home/user\""},
      {"(vl-filename-base \"a/b/\")", "\"b\""},
      {"(vl-filename-extension \"a/b/\")", "nil"},
      {"(vl-filename-directory \"a/b/\")", "\"a/b\""},
      {"(vl-filename-base \"a/b/..\")", "\"\""},
      {"(vl-filename-extension \"a/b/..\")", "nil"},
      {"(vl-filename-directory \"a/b/..\")", "\"a/b\""},
      {"(vl-filename-directory \"/file\")", "\"\""},
      {"(vl-filename-directory \"file\")", "\"\""},
      {"(vl-filename-base \"archive.\")", "\"archive\""},
      {"(vl-filename-extension \"archive.\")", "\".\""},
      {"(vl-filename-base \"/\")", "\"\""},
      {"(vl-filename-base \"a/.\")", "\"a\""},
      {"(vl-filename-base 5)", "error: bad argument type: stringp: 5"},
      {"(findfile \"acad.lsp.surely-not-here\")", "nil"},
      {"(findfile \"/\")", "nil"},
  };
  expect_cases(cases);
}

TEST(UnicodeCase, FullMappingsAndUnchangedText) {
  EXPECT_EQ(unicode_upper("stra\xC3\x9F"
                          "e"),
            "STRASSE");
  EXPECT_EQ(unicode_upper("\xEF\xAC\x81"), "FI");                    // the fi ligature
  EXPECT_EQ(unicode_lower("\xC4\xB0"), "i\xCC\x87");                 // dotted capital I
  EXPECT_EQ(unicode_upper("\xD0\xB0\xCE\xB1"), "\xD0\x90\xCE\x91");  // Cyrillic a, Greek alpha
  EXPECT_EQ(unicode_lower("\xC4\x80\xC4\x81"), "\xC4\x81\xC4\x81");  // alternating pair
  EXPECT_EQ(unicode_upper("1-\xE6\x97\xA5"), "1-\xE6\x97\xA5");      // no case: unchanged
  for (const auto* table : {&detail::kUpperTable, &detail::kLowerTable})
    for (size_t i = 1; i < table->runs.size(); ++i)
      EXPECT_LT(table->runs[i - 1].last, table->runs[i].first);
}

}  // namespace
}  // namespace tessary::engine::lisp

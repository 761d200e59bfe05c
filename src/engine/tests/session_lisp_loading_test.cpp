// Loading LISP code in the session as a user meets it: start-up files of
// each drawing, LOAD and AUTOLOAD, the appload form and the APPLOAD command,
// and what routines print on the command line.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/catalogue.hpp"
#include "engine/cmd/file/base64.hpp"
#include "engine/cmd/lisp/appload.hpp"
#include "engine/lisp/files.hpp"
#include "engine/lisp/print.hpp"
#include "engine/lisp_api.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the temporary folder, removed afterwards.
struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tessary-lisp-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
  std::string write(const std::string& name, std::string_view text) const {
    const fs::path file = path / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
};

const std::array<CommandSpec, 2> kRows{
    cmd::appload_row(),
    CommandSpec{.id = "lisp",
                .title = "Evaluate LISP",
                .usage = kLispUsage,
                .available = requires_document,
                .api = lisp_api},
};

class LispLoading : public ::testing::Test {
 protected:
  LispLoading() : session(kRows) {}

  uint64_t open_drawing() {
    session.documents.push_back(OpenDocument::create(std::make_shared<doc::Document>(), "D"));
    session.active_document = session.documents.size() - 1;
    return session.documents.back().id;
  }
  // Lines printed while `step` ran.
  template <class F>
  std::vector<std::string> printed(F&& step) {
    const size_t before = session.history.size();
    step();
    return {session.history.begin() + static_cast<ptrdiff_t>(before), session.history.end()};
  }
  std::vector<std::string> type(std::string_view line) {
    return printed([&] { (void)session.submit_typed_line(line); });
  }
  std::vector<std::string> frame() {
    return printed([&] { LispSession::load_startup_files(session); });
  }
  std::string global(std::string_view name) {
    return lisp::prin1_text(session.lisp_global(lisp::LispValue::symbol(name).sym_name()));
  }
  nlohmann::json appload(const nlohmann::json& args) {
    auto result = session.run_api_command("appload", args);
    if (!result) return result.error().text();
    return *result;
  }

  TempFolder temp;
  Session session;
};

using Lines = std::vector<std::string>;

TEST_F(LispLoading, StartupFilesRunOncePerDrawingAndAcadOncePerSession) {
  temp.write("acad.lsp", "(princ \"acad ran\")");
  temp.write("acaddoc.lsp",
             "(princ \"acaddoc ran\") (defun s::startup () (princ \"startup ran\"))");
  session.support_folder = temp.path.string();

  open_drawing();
  EXPECT_EQ(frame(), (Lines{"acad ran", "acaddoc ran", "startup ran"}));
  EXPECT_EQ(frame(), Lines{});  // the same drawing is not started again
  EXPECT_EQ(session.loaded_lisp_source("ACAD.LSP"), "(princ \"acad ran\")");

  open_drawing();
  EXPECT_EQ(frame(), (Lines{"acaddoc ran", "startup ran"}));

  session.drafting.acadlspasdoc = true;
  open_drawing();
  EXPECT_EQ(frame(), (Lines{"acad ran", "acaddoc ran", "startup ran"}));
}

TEST_F(LispLoading, StartupFileErrorsAreReportedAndTheNextFileStillRuns) {
  temp.write("acad.lsp", "(princ \"unfinished");
  temp.write("acaddoc.lsp", "(car 1)");
  session.support_folder = temp.path.string();
  open_drawing();
  EXPECT_EQ(frame(), (Lines{"acad.lsp: ; error: malformed string on input",
                            "; error: bad argument type: consp: 1"}));
  // acad.lsp was read, so a second drawing does not try it again.
  open_drawing();
  EXPECT_EQ(frame(), (Lines{"; error: bad argument type: consp: 1"}));
}

TEST_F(LispLoading, NoSupportFolderMeansNoStartupFiles) {
  open_drawing();
  EXPECT_EQ(frame(), Lines{});
  session.support_folder = (temp.path / "missing").string();
  EXPECT_EQ(frame(), Lines{});
}

TEST_F(LispLoading, SupportFolderIsMadeForItsOwnerOnly) {
  session.use_support_folder_in((temp.path / "settings").string());
  ASSERT_TRUE(session.support_folder);
  EXPECT_EQ(*session.support_folder, (temp.path / "settings" / "support").string());
  struct stat st {};
  ASSERT_EQ(::stat(session.support_folder->c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A settings folder that cannot hold one still names it.
  const std::string file = temp.write("plain", "x");
  session.use_support_folder_in(file);
  EXPECT_EQ(*session.support_folder, file + "/support");
}

TEST_F(LispLoading, LoadLooksInTheLoadedSourcesThenOnDisk) {
  open_drawing();
  session.support_folder = temp.path.string();
  temp.write("tools.lsp", "(setq from 'support-lsp) 'tools-value");
  EXPECT_EQ(type("(load \"tools\")"), Lines{"TOOLS-VALUE"});
  EXPECT_EQ(global("FROM"), "SUPPORT-LSP");
  // With an extension only that name is tried.
  EXPECT_EQ(type("(load \"tools.txt\" 'nope)"), Lines{"NOPE"});
  EXPECT_EQ(type("(load \"absent\" 'nope)"), Lines{"NOPE"});
  EXPECT_EQ(type("(load \"absent\")"), Lines{"; error: LOAD failed: \"absent\""});
  EXPECT_EQ(type("(load (strcat \"" + temp.path.string() + "\" \"/tools.lsp\"))"),
            Lines{"TOOLS-VALUE"});
  temp.write("broken.lsp", "(oops");
  EXPECT_EQ(type("(load \"broken\")"), Lines{"; error: malformed list on input"});
  EXPECT_EQ(type("(load)"), Lines{"; error: too few arguments"});
  EXPECT_EQ(type("(load 5)"), Lines{"; error: bad argument type: stringp: 5"});
  // A source sent through appload is found by its key without touching the disk.
  appload({{"name", "My Tools.LSP"}, {"text", "'from-memory"}});
  EXPECT_EQ(type("(load \"my tools\")"), Lines{"FROM-MEMORY"});
}

TEST_F(LispLoading, SourceKeysIgnoreFolderCaseAndExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Lisp\\MyTools.LSP", "mytools"},
      {"mytools.lsp", "mytools"},
      {"mytools", "mytools"},
      {"/a/b/MyLib.lsp", "mylib"},
      {".lsp", ""},
      {"a/b/", "b"},
      {"x.lsp.lsp", "x.lsp"},
  };
  for (auto [name, key] : cases) EXPECT_EQ(lisp_source_key(name), key) << name;
}

TEST_F(LispLoading, AutoloadStubsLoadTheirFileOnFirstUse) {
  open_drawing();
  session.support_folder = temp.path.string();
  temp.write("empty.lsp", "(setq loaded-empty t)");
  temp.write("tools.lsp", "(defun c:tl () (princ \"real tl\") (princ))");
  EXPECT_EQ(type("(autoload \"empty.lsp\" '(\"nothing\"))"), Lines{});
  EXPECT_EQ(type("nothing"),
            (Lines{"Command: NOTHING", "; error: empty.lsp did not define NOTHING"}));
  EXPECT_EQ(global("LOADED-EMPTY"), "T");
  EXPECT_EQ(global("C:NOTHING"), "nil");

  type("(autoload \"tools\" '(\"tl\"))");
  EXPECT_EQ(global("C:TL"), "#<USUBR -lambda->");
  EXPECT_EQ(type("TL"), (Lines{"Command: TL", "real tl"}));
  EXPECT_EQ(global("C:TL"), "#<USUBR C:TL>");
  EXPECT_EQ(type("tl"), (Lines{"Command: TL", "real tl"}));

  // Quotes and backslashes of the file name show as slashes in the message.
  type("(autoload \"a\\\"b\\\\c\" '(\"odd\"))");
  EXPECT_EQ(type("odd"), (Lines{"Command: ODD", "; error: LOAD failed: \"a\"b\\c\""}));
  EXPECT_EQ(type("(autoload \"x\" '(\"one\" 2 \"three\"))"),
            Lines{"; error: bad argument type: command name: 2"});
  EXPECT_EQ(global("C:ONE"), "#<USUBR -lambda->");
  EXPECT_EQ(global("C:THREE"), "nil");
  EXPECT_EQ(type("(autoload \"x\" 'y)"), Lines{"; error: bad argument type: listp: Y"});
}

TEST_F(LispLoading, FindfileAnswersForRegularFilesOnly) {
  open_drawing();
  const std::string file = temp.write("here.lsp", "");
  EXPECT_EQ(type("(findfile \"" + file + "\")"), Lines{"\"" + file + "\""});
  // nil is not echoed.
  EXPECT_EQ(type("(findfile \"" + temp.path.string() + "\")"), Lines{});
  EXPECT_EQ(type("(findfile \"acad.lsp\")"), Lines{});
}

TEST_F(LispLoading, ApploadFormLoadsFilesAndInlineSource) {
  open_drawing();
  const std::string file = temp.write("hello.lsp", "(defun c:hello () (princ \"hi\") (princ)) 7");
  nlohmann::json r = appload({{"path", file}});
  EXPECT_EQ(r["value"], "7");
  EXPECT_EQ(r["output"], nlohmann::json::array({"hello.lsp successfully loaded."}));
  EXPECT_EQ(type("hello"), (Lines{"Command: HELLO", "hi"}));

  EXPECT_EQ(appload({{"path", "/no/such/file.lsp"}}),
            "invalid parameters for `appload`: /no/such/file.lsp: can't read the file");
  EXPECT_EQ(appload({{"path", temp.path.string()}}),
            "invalid parameters for `appload`: " + temp.path.string() + ": can't read the file");
  EXPECT_EQ(appload(nlohmann::json::object()),
            "invalid parameters for `appload`: `path`, or `name` with `data` (base64) or `text`, "
            "is required");
  EXPECT_EQ(appload({{"name", "x"}}), appload(nlohmann::json::object()));
  EXPECT_EQ(appload({{"data", "AB*C"}}), "invalid parameters for `appload`: invalid base64");

  r = appload({{"text", "(defun c:foo () (princ \"foo ran\") (princ))"}});
  EXPECT_EQ(r["output"], nlohmann::json::array({"untitled.lsp successfully loaded."}));
  EXPECT_TRUE(session.loaded_lisp_source("untitled"));
  EXPECT_EQ(type("FOO"), (Lines{"Command: FOO", "foo ran"}));

  const std::string source = "(setq via-data \"\xC3\xA9\") via-data";
  const auto bytes = std::vector<uint8_t>(source.begin(), source.end());
  r = appload({{"name", "d.lsp"}, {"data", cmd::base64_encode(bytes)}});
  EXPECT_EQ(r["value"], "\"\xC3\xA9\"");
  // Invalid UTF-8 in decoded data becomes U+FFFD.
  r = appload({{"data", cmd::base64_encode(std::vector<uint8_t>{'"', 0xFF, '"'})}});
  EXPECT_EQ(r["value"], "\"\xEF\xBF\xBD\"");

  r = appload({{"text", "(car 1)"}, {"name", "bad.lsp"}});
  EXPECT_EQ(r["error"], "bad argument type: consp: 1");
  EXPECT_EQ(r["output"], nlohmann::json::array({"; error: bad argument type: consp: 1"}));
  EXPECT_TRUE(session.loaded_lisp_source("bad"));
  EXPECT_EQ(appload({{"text", "(car"}}), "; error: malformed list on input");
}

TEST_F(LispLoading, ApploadIsRefusedWithoutADrawing) {
  const std::string refusal = appload({{"text", "1"}}).get<std::string>();
  EXPECT_NE(refusal.find("no drawing open"), std::string::npos) << refusal;
  EXPECT_TRUE(session.loaded_lisp_sources.empty());
}

TEST_F(LispLoading, ApploadCommandAsksForAFileName) {
  open_drawing();
  const std::string file = temp.write("cmd.lsp", "(setq from-command 1)");
  type("APPLOAD");
  ASSERT_TRUE(session.current_prompt());
  EXPECT_EQ(session.current_prompt()->message, "Enter name of LISP file to load");
  EXPECT_EQ(type("\"" + file + "\""), Lines{"cmd.lsp successfully loaded."});
  EXPECT_EQ(global("FROM-COMMAND"), "1");
  EXPECT_FALSE(session.active_command);

  type("ap");
  EXPECT_EQ(type("/no/such.lsp"), Lines{"/no/such.lsp: can't read the file"});
  EXPECT_FALSE(session.active_command);

  type("APPLOAD");
  EXPECT_EQ(type(""), Lines{"*Cancel*"});
  EXPECT_FALSE(session.active_command);
  type("APPLOAD");
  EXPECT_EQ(printed([&] { (void)session.handle_input(input::Text{"   "}); }), Lines{"*Cancel*"});
  EXPECT_FALSE(session.active_command);
}

TEST_F(LispLoading, OutputReachesTheCommandLineLineByLine) {
  open_drawing();
  // Each expression typed on a line is a routine of its own, echoed.
  EXPECT_EQ(type("(progn (princ \"\\nHello\") (princ))"), Lines{"Hello"});
  EXPECT_EQ(type("(progn (princ \"a\") (princ \"b\\n\") (princ))"), Lines{"ab"});
  EXPECT_EQ(type("(progn (princ \"x\\n\\ny\") (princ))"), (Lines{"x", "", "y"}));
  // A line feed right after the interpreter's own last line is an empty
  // line; after a line printed by anything else it only ends that line.
  EXPECT_EQ(type("(progn (print 5) (princ))"), (Lines{"", "5 "}));
  session.print("Command:");
  EXPECT_EQ(type("(progn (print 5) (princ))"), Lines{"5 "});
  EXPECT_EQ(type("(princ \"p\")"), (Lines{"p", "\"p\""}));
  // Output printed before an error comes before the error line.
  EXPECT_EQ(type("(progn (princ \"partial\") (car 1))"),
            (Lines{"partial", "; error: bad argument type: consp: 1"}));
  EXPECT_EQ(type("(exit)"), Lines{"; error: quit / exit abort"});
}

TEST_F(LispLoading, LoadedFilesAreRememberedEvenWhenTheyFail) {
  open_drawing();
  EXPECT_EQ(printed([&] { (void)session.load_lisp_file("/x/mylib.lsp", "(car 1)", true); }),
            Lines{"; error: bad argument type: consp: 1"});
  EXPECT_EQ(session.loaded_lisp_source("MYLIB"), "(car 1)");
  EXPECT_EQ(session.loaded_lisp_source("C:\\y\\mylib.lsp"), "(car 1)");
  EXPECT_FALSE(session.load_lisp_file("/x/mylib.lsp", "(car", true));
  EXPECT_EQ(session.loaded_lisp_source("mylib"), "(car");
}

TEST(LispFiles, ReadsUpToSixtyFourMebibytes) {
  TempFolder temp;
  const std::string path = (temp.path / "big.lsp").string();
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, lisp::kLispFileLimit), 0);
  auto text = lisp::read_text_file(path);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), lisp::kLispFileLimit);
  ASSERT_EQ(::ftruncate(fd, lisp::kLispFileLimit + 1), 0);
  ::close(fd);
  EXPECT_FALSE(lisp::read_text_file(path));
  EXPECT_FALSE(lisp::read_text_file("/dev/zero"));
  EXPECT_FALSE(lisp::read_text_file(temp.path.string()));
  const std::string odd = temp.write("odd.lsp",
                                     "a\xFF"
                                     "b");
  EXPECT_EQ(lisp::read_text_file(odd),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(Base64, DecodesLenientlyAndEncodesTheStandardForm) {
  auto enc = [](std::string_view s) {
    return cmd::base64_encode(std::vector<uint8_t>(s.begin(), s.end()));
  };
  EXPECT_EQ(enc("a"), "YQ==");
  EXPECT_EQ(enc("ab"), "YWI=");
  EXPECT_EQ(enc("abc"), "YWJj");
  EXPECT_EQ(enc(""), "");
  auto dec = [](std::string_view s) -> std::optional<std::string> {
    auto bytes = cmd::base64_decode(s);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  };
  for (std::string_view form : {"YWJjZA==", "YWJjZA", "YW=JjZA", "YW Jj\r\nZA=="})
    EXPECT_EQ(dec(form), "abcd") << form;
  EXPECT_EQ(dec("-_"), "\xFB");
  EXPECT_EQ(dec(""), "");
  EXPECT_EQ(dec("Y"), "");
  EXPECT_EQ(dec("YWJjZ"), "abc");
  for (std::string_view bad : {"YW\tJj", "YW*J", "YW.J", "YW\xC3\xA9"})
    EXPECT_FALSE(dec(bad)) << bad;
}

}  // namespace
}  // namespace tessary::engine

// A script line or an option that cannot do what it says stops the program with one line naming
// the file and line (or the option) and exit status 2, before it can pass for a run that worked.
#include "Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rw::test {
namespace {

namespace fs = std::filesystem;

// The longest run of one character in the text: how much of a long bad line an error quoted.
std::size_t longestRunOf(char c, const std::string& text) {
    // Any other character resets the run, and best is updated at each step, so a run that ends the
    // text counts too: "xxaxxx" gives 3.
    std::size_t best = 0, run = 0;
    for (char t : text) {
        run = t == c ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// rfind with position 0 matches only at the very start of the text. The newline count covers all
// of stderr, so a second line fails the check whatever printed it.
void expectOneLine(const ProgramResult& r) {
    EXPECT_EQ(r.err.rfind("roadwrath: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(ScriptErrors, LinesThatCannotBeCarriedOutAreErrorsWithFileAndLine) {
    struct Case {
        std::string script;
        const char* expected; // after "roadwrath: FILE"
    };
    // Far longer than the 80 characters an error may quote, so a message that repeated the word
    // uncut would show up as a run of 500.
    const std::string x500(500, 'x');
    // Several values sit just past a limit (86400.5, 10000001, 8.01) and others overflow a type:
    // 4294967300 is 2^32 + 4 and would turn into scene 4 if cut to 32 bits. Byte positions count
    // from 1: "press " takes six bytes, so a bad byte right after it is byte 7, and one after
    // "press caf" is byte 10.
    const Case cases[] = {
        {"wait 1e300\n", ":1: wait needs seconds from 0 to 86400"},
        {"wait 86400.5\n", ":1: wait needs seconds from 0 to 86400"},
        {"wait -1\n", ":1: wait needs seconds"},
        {"wait nan\n", ":1: wait needs seconds"},
        {"frames 99999999999999\n", ":1: frames needs a whole number from 0 to 10000000"},
        {"frames 10000001\n", ":1: frames needs a whole number"},
        {"load 4294967300\n", ":1: no scene '4294967300' in the build list"},
        {"load 99999999999999999999999\n", ":1: no scene '99999999999999999999999'"},
        {"load 7\n", ":1: no scene '7'"},
        {"tilt -1e38\n", ":1: tilt needs accelerations from -8 to 8 g, not '-1e38'"},
        {"tilt 0 8.01\n", ":1: tilt needs accelerations"},
        {"tilt 0 0 inf\n", ":1: tilt needs accelerations"},
        {"pointer down 1e300 10\n", ":1: pointer needs pixel coordinates X Y"},
        {"touch down 0 10 -1e39\n", ":1: touch needs pixel coordinates X Y"},
        {"set Volume float 1e300\n", ":1: '1e300' is not a number a float can hold"},
        {std::string("wait 1\nfra\0mes 1\n", 17), ":2: the line holds a NUL byte at column 4"},
        {"press \xff\xfe\n", ":1: the line is not UTF-8 text (byte 7)"},
        {"press \xC0\xAF\n", ":1: the line is not UTF-8 text"},        // an overlong "/"
        {"press \xED\xA0\x80\n", ":1: the line is not UTF-8 text"},    // a lone surrogate
        {"press caf\xC3\n", ":1: the line is not UTF-8 text (byte 10)"}, // cut short at the end
        {"wait 1\n" + x500 + "\n", ":2: unknown command 'xxxx"},
        {"press \"" + x500 + "\"\n", ":1: no active button named"},
        {"wait " + x500 + "\n", ":1: wait needs seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TempDir d;
        d.write("s.script", c.script);
        const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("s.script")});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        expectOneLine(r);
        // The path and the expected text are joined before the search, so the line number must
        // follow the file name directly. Text after the expected part is not compared, which lets
        // a case give only the start of its message.
        EXPECT_NE(r.err.find("roadwrath: " + d.file("s.script") + c.expected), std::string::npos) << r.err;
        EXPECT_LE(longestRunOf('x', r.err), 80u) << "an error quotes at most 80 characters of a line";
    }
}

TEST(ScriptErrors, ALongBadWordIsQuotedByItsFirstEightyCharacters) {
    TempDir d;
    // Two-byte characters: the cut counts characters and never splits one.
    std::string word;
    // Each round adds one character of two bytes, so the word is 200 characters but 400 bytes
    // long.
    for (int i = 0; i < 200; ++i) word += "\xC3\xA9";
    d.write("s.script", word + "\n");
    const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("s.script")});
    EXPECT_EQ(r.exitCode, 2);
    // Eighty characters are 160 bytes here; a cut at 80 bytes would leave only 40 of them. The
    // opening quote before and the "...'" after them in the search pin the cut at both ends.
    std::string eighty;
    for (int i = 0; i < 80; ++i) eighty += "\xC3\xA9";
    EXPECT_NE(r.err.find("unknown command '" + eighty + "...'"), std::string::npos) << r.err;
}

TEST(ScriptErrors, TheLimitsThemselvesAreAccepted) {
    TempDir d;
    // The dump is the last command, so a snapshot with build index 6 shows that the lines before
    // it were accepted and that the load took effect. 3.4e38 lies just below the largest float,
    // about 3.403e38.
    d.write("s.script", "tilt -8 8 -8\npointer down 0 1000000\npointer up -1000000 0\nframes 0\nwait 0\nload 6\n"
                        "set Volume float 3.4e38\ndump " + d.file("snap.json") + "\n");
    const auto r =
        runProgram({"--headless", "--dt", "0.0001", "--data-dir", d.file("data"), "--script", d.file("s.script")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream f(d.file("snap.json"));
    EXPECT_EQ(nlohmann::json::parse(f)["scene"]["buildIndex"], 6);
}

TEST(ScriptErrors, OptionsThatCannotBeCarriedOutAreErrorsNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // Without a space in it, this is one long option name, the counterpart of the long script
    // words above.
    const std::string long300 = "--" + std::string(300, 'x');
    // 10000001 is one past the limit, while 99999999999999999999 does not fit in 64 bits either.
    // The two entries with 300 x's are the ones that put the quoting limit to the test.
    const Case cases[] = {
        {{"--dt", "0.00001"}, "--dt needs a frame length in seconds from 0.0001 to 1, not '0.00001'"},
        {{"--dt", "1.5"}, "--dt needs a frame length"},
        {{"--dt", "inf"}, "--dt needs a frame length"},
        {{"--frames", "10000001"}, "--frames needs a whole number from 0 to 10000000, not '10000001'"},
        {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
        {{"--scene", "4294967300"}, "no scene '4294967300' in the build list"},
        {{"--scene", "-1"}, "no scene '-1' in the build list"},
        {{"--script", ""}, "--script needs a file"},
        {{long300}, "unknown option '--xxxx"},
        {{"--window", "1280" + std::string(300, 'x')}, "--window needs a whole number from 120 to 16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // --headless comes first and the option under test follows. No script or data folder is
        // added, so the error has to come from that option.
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runProgram(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        expectOneLine(r);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_LE(longestRunOf('x', r.err), 80u);
    }
}

TEST(ScriptErrors, AScriptPathThatHoldsNoScriptIsAnError) {
    TempDir d;
    fs::create_directories(d.file("folder"));
    d.write("empty.script", "");
    d.write("comments.script", "# only a comment\n\n   \n");
    // The expected texts start right after the path with no line number, since the fault lies in
    // the file as a whole. A file of comments and blank lines has content but no commands, so its
    // message differs from that of the empty file; missing.script is never created.
    const std::pair<std::string, std::string> cases[] = {
        {d.file("folder"), ": this is a folder, not a script file"},
        {d.file("empty.script"), ": the script file is empty"},
        {d.file("comments.script"), ": the script has no commands"},
        {d.file("missing.script"), ": cannot read the script file: No such file or directory"},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", path});
        EXPECT_EQ(r.exitCode, 2);
        expectOneLine(r);
        EXPECT_NE(r.err.find("roadwrath: " + path + expected), std::string::npos) << r.err;
    }
}

TEST(ScriptErrors, AByteOrderMarkMayStartAScript) {
    TempDir d;
    // The three bytes EF BB BF stand directly before "set". Were they kept as part of the first
    // word, the command would not be recognised; the stored 7 shows that the line was carried out.
    d.write("s.script", "\xEF\xBB\xBFset TotalCoins int 7\ndump " + d.file("snap.json") + "\n");
    const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("s.script")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream f(d.file("snap.json"));
    EXPECT_EQ(nlohmann::json::parse(f)["store"]["TotalCoins"]["value"], 7);
}

// Every file in the folder, below it too.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> out;
    // The iterator yields folders as well as files, so an empty folder left behind shows up in the
    // list too. Relative paths keep the temporary folder's own name out of it.
    for (const auto& e : fs::recursive_directory_iterator(folder)) out.push_back(fs::relative(e.path(), folder).string());
    // The iteration order is unspecified; sorting lets two listings be compared with ==.
    std::sort(out.begin(), out.end());
    return out;
}

// A write that fails is the script's error and leaves nothing behind: not the file, not an empty
// one, not a temporary one. A path below a regular file cannot be made even by root; a path that
// is a folder fails only at the last step, once the content has been written.
TEST(ScriptErrors, AWriteThatFailsIsAnErrorAndLeavesNoFile) {
    const char* commands[] = {"dump", "screenshot"};
    for (const char* command : commands) {
        for (const char* target : {"file.txt/out", "folder"}) {
            SCOPED_TRACE(std::string(command) + " " + target);
            TempDir d;
            d.write("file.txt", "a file where a folder would have to be");
            fs::create_directories(d.file("folder"));
            d.write("s.script", std::string("frames 1\n") + command + " " + d.file(target) + "\n");
            // Taken after the script and both targets exist and before the program starts, so any
            // difference later comes from the run.
            const std::vector<std::string> before = filesIn(d.path());
            const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("s.script")});
            EXPECT_EQ(r.exitCode, 2);
            expectOneLine(r);
            EXPECT_NE(r.err.find("s.script:2: " + std::string(command) + " " + d.file(target) + " failed: "),
                      std::string::npos)
                << r.err;
            // The filter below drops names that begin with "data", both the folder and what is in
            // it. The test's own files must not begin that way, or they would vanish from this
            // list but not from the one taken before.
            std::vector<std::string> after = filesIn(d.path());
            // The data folder and its store are the run's own.
            std::erase_if(after, [](const std::string& f) { return f.rfind("data", 0) == 0; });
            EXPECT_EQ(after, before);
        }
    }
}

} // namespace
} // namespace rw::test

// The real program, killed at random moments while a script buys and sets values frame after frame,
// always leaves a settings file that SQLite finds whole, that holds exactly a state the script
// passed through, and that the next launch opens as it is instead of moving it aside.
#include "Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace rw {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 20;
// Far more steps than a kill lets run, so every kill lands while the script is still writing.
constexpr int kSteps = 3000;
constexpr int kRound = 100000;

// Step i of round r writes the coins, the tag, a purchase, then the check value, each its own
// commit with a frame after it, all numbered r * kRound + i: a file caught between two of them shows
// which, and the frames spread the kills over every point between.
std::string tagText(long n) { return std::to_string(n) + " " + std::string(200 + n % 600, static_cast<char>('a' + n % 26)); }

std::string roundScript(int round) {
    std::string s;
    for (int i = 1; i <= kSteps; ++i) {
        const long n = static_cast<long>(round) * kRound + i;
        s += "set kill.coins int " + std::to_string(n) + "\nframes 1\n";
        s += "set kill.tag string \"" + tagText(n) + "\"\nframes 1\n";
        s += "set isPlayer" + std::to_string(1 + i % 9) + "Purchased int 1\n";
        s += "set TotalCoins int " + std::to_string(50000 - i) + "\nframes 1\n";
        s += "set kill.check int " + std::to_string(n) + "\nframes 1\n";
    }
    return s + "wait 600\n";
}

struct Values {
    long coins = 0, tag = 0, check = 0;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file as SQLite sees it, read without writing anything: the next launch must get these bytes.
struct Inspection {
    std::string integrity;
    std::optional<Values> values;
    std::string error;
};

Inspection inspect(const std::string& path) {
    Inspection result;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        result.error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!result.integrity.empty()) result.integrity += "\n";
            result.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
    } else {
        result.error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);

    auto read = [&](const char* key) -> std::optional<std::string> {
        sqlite3_stmt* q = nullptr;
        std::optional<std::string> v;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(q) == SQLITE_ROW) v = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        }
        sqlite3_finalize(q);
        return v;
    };
    const auto coins = read("kill.coins"), tag = read("kill.tag"), check = read("kill.check");
    if (coins && tag && check) {
        Values v;
        v.coins = std::stol(*coins);
        v.tag = std::stol(tag->substr(0, tag->find(' ')));
        v.check = std::stol(*check);
        if (*tag != tagText(v.tag)) result.error = "the tag of step " + std::to_string(v.tag) + " is not the one written";
        result.values = v;
    }
    sqlite3_close(db);
    return result;
}

bool operator==(const Values& a, const Values& b) { return a.coins == b.coins && a.tag == b.tag && a.check == b.check; }

// True when v is a state the script of round passes through after its first commit, starting from before.
bool reachedInRound(const Values& v, const Values& before, int round) {
    const long first = static_cast<long>(round) * kRound + 1;
    if (v.coins < first || v.coins >= first + kSteps) return false;
    const Values previous = v.coins == first ? before : Values{v.coins - 1, v.coins - 1, v.coins - 1};
    const bool coinsWritten = v.tag == previous.tag && v.check == previous.check;
    const bool tagWritten = v.tag == v.coins && v.check == previous.check;
    const bool stepDone = v.tag == v.coins && v.check == v.coins;
    return coinsWritten || tagWritten || stepDone;
}

struct Child {
    pid_t pid = -1;
};

Child start(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Child c;
    if (posix_spawn(&c.pid, argv[0], &files, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return c;
}

// The write-ahead log changes with every commit; its size and time tell that this launch wrote.
std::pair<off_t, long long> walMark(const fs::path& wal) {
    struct stat info {};
    if (::stat(wal.c_str(), &info) != 0) return {-1, 0};
    return {info.st_size, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

std::vector<std::string> movedAside(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("settings.db.unreadable", 0) == 0) names.push_back(entry.path().filename());
    return names;
}

TEST(KilledProgramStore, EveryKillLeavesAWholeFileTheNextLaunchOpens) {
    const char* bin = std::getenv("ROADWRATH_BIN");
    ASSERT_TRUE(bin && *bin) << "ROADWRATH_BIN is not set; run this test through CTest";
    test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path data = fs::path(dir.path()) / "data";
    const fs::path db = data / "settings.db";
    fs::create_directories(data);

    // An unhurried first launch makes the store and the script's keys, so every later state has them.
    dir.write("start.script", "set kill.coins int 0\nset kill.tag string \"" + tagText(0) +
                                  "\"\nset kill.check int 0\nquit\n");
    const test::ProgramResult first = test::runProgram({"--headless", "--data-dir", data.string(), "--script", dir.file("start.script")});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 250000);
    Values last;
    int midScript = 0;
    for (int round = 1; round <= kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const fs::path script = fs::path(dir.path()) / "round.script";
        std::ofstream(script) << roundScript(round);
        const fs::path out = fs::path(dir.path()) / "out.txt", err = fs::path(dir.path()) / "err.txt";

        const auto mark = walMark(fs::path(db.string() + "-wal"));
        const Child child = start({bin, "--headless", "--seed", std::to_string(round), "--data-dir", data.string(),
                                   "--script", script.string()},
                                  out, err);
        ASSERT_GT(child.pid, 0) << "cannot start " << bin;

        // Wait for this launch's first commit, then let it write for a random while.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool wrote = false, exited = false;
        int status = 0;
        while (!wrote && !exited && std::chrono::steady_clock::now() < giveUp) {
            exited = waitpid(child.pid, &status, WNOHANG) == child.pid;
            wrote = walMark(fs::path(db.string() + "-wal")) != mark;
            if (!wrote) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!exited) {
            if (wrote) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ::kill(child.pid, SIGKILL);
            ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
        }
        ASSERT_TRUE(wrote || exited) << "the program wrote nothing within a minute; stderr:\n" << slurp(err);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the program ended by itself, status " << status << "; stderr:\n" << slurp(err);
        // This launch opened the file the previous kill left: anything it said about the store is a fault.
        EXPECT_EQ(slurp(err).find("Settings"), std::string::npos) << slurp(err);
        EXPECT_TRUE(movedAside(data).empty()) << "the launch moved the file aside as " << movedAside(data).front();

        const Inspection found = inspect(db.string());
        ASSERT_EQ(found.error, "");
        ASSERT_EQ(found.integrity, "ok");
        ASSERT_TRUE(found.values) << "the file lost the script's keys";
        const Values v = *found.values;
        // The game writes keys of its own as it starts, so a kill can land before the script's first set.
        const bool inRound = reachedInRound(v, last, round);
        EXPECT_TRUE(inRound || v == last)
            << "coins " << v.coins << ", tag " << v.tag << ", check " << v.check << " is no state of round " << round;
        midScript += inRound;
        EXPECT_LT(v.coins, static_cast<long>(round) * kRound + kSteps) << "the script ran out before the kill";
        if (testing::Test::HasFailure()) return;
        last = v;
    }

    // Kills that all landed before the script wrote would prove nothing.
    RecordProperty("kills_mid_script", midScript);
    EXPECT_GE(midScript, kKills / 2);

    // A last, unhurried launch reads the file the twentieth kill left and finds the same values.
    const fs::path dump = fs::path(dir.path()) / "state.json";
    dir.write("dump.script", "dump " + dump.string() + "\nquit\n");
    const test::ProgramResult r = test::runProgram({"--headless", "--data-dir", data.string(), "--script", dir.file("dump.script")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("Settings"), std::string::npos) << r.err;
    EXPECT_TRUE(movedAside(data).empty());
    const nlohmann::json state = nlohmann::json::parse(slurp(dump));
    EXPECT_EQ(state["store"]["kill.coins"]["value"], last.coins);
    EXPECT_EQ(state["store"]["kill.check"]["value"], last.check);
    EXPECT_EQ(state["store"]["kill.tag"]["value"], tagText(last.tag));
}

} // namespace
} // namespace rw

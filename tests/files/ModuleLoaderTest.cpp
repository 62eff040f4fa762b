/*
 * Puts a file of some kind in a module's place in a private temporary folder, asks
 * files::moduleEntryIn for its entry and compares the answer with what that kind should give. The
 * result becomes one line of text, which loadInAChild carries back from a forked process through a
 * pipe, under a deadline, so that hangs and signals become plain test failures. The table of
 * placed modules goes through the child, whereas the retry test calls loadAndCall directly,
 * because it is about state kept within one process.
 */
#include "files/ModuleLoader.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* moduleName = "plotgraph-test.so";
constexpr const char* entryName = "plotgraphTestEntry";

// What one load came to, in a process of its own, so that a load that hangs or kills is seen as
// such and bounded rather than taking the suite with it.
struct LoadOutcome {
    bool finished = false; // within the deadline
    int signal = 0;        // the signal that ended the load, if one did
    std::string said;      // "entry N" with the entry's answer, or "problem TEXT"
};

// The entry must be a function that takes nothing and returns int, as the cast cannot check it. A
// null result is the sign of failure, and problem is read only then.
std::string loadAndCall(const std::string& folder, const char* entry) {
    std::string problem;
    void* found = files::moduleEntryIn(folder, moduleName, entry, problem);
    if (found == nullptr) {
        return "problem " + problem;
    }
    return "entry " + std::to_string(reinterpret_cast<int (*)()>(found)());
}

LoadOutcome loadInAChild(const std::string& folder, const char* entry = entryName) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string said = loadAndCall(folder, entry);
        const ssize_t written = write(pipeEnds[1], said.data(), said.size());
        // Leaves without running exit handlers or flushing the standard streams, whose buffers the
        // fork copied from the test program; a plain exit could write the parent's pending output
        // a second time.
        _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    // The parent must give up its own copy of the writing end, or the pipe would never reach its
    // end after the child is gone, and each load would run into the deadline.
    close(pipeEnds[1]);
    LoadOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd reading{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&reading, 1, static_cast<int>(left.count())) == 0) {
            kill(child, SIGKILL);
            break;
        }
        char bytes[512];
        const ssize_t got = read(pipeEnds[0], bytes, sizeof bytes);
        // The pipe also ends when the child dies of a signal, so finished means only that the load
        // came to an end in time; the wait status below then tells how.
        if (got <= 0) {
            outcome.finished = true;
            break;
        }
        outcome.said.append(bytes, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed at the deadline ended by a signal too, but that one was sent from here, so it
    // is not reported as the load's own.
    if (WIFSIGNALED(status) && outcome.finished) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

// A folder of the test's own, in its private temporary folder, removed afterwards.
class ModuleFolder {
  public:
    ModuleFolder() {
        // The X's are overwritten with the chosen name, so mkdtemp needs a buffer it may change.
        // On failure the path stays empty, which the tests check before they use the folder.
        std::string pattern = (fs::temp_directory_path() / "modules-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~ModuleFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    const std::string& path() const { return path_; }
    std::string module() const { return path_ + "/" + moduleName; }

  private:
    std::string path_;
};

void copyCut(const std::string& from, const std::string& to, std::uintmax_t length) {
    fs::copy_file(from, to);
    fs::resize_file(to, length);
}

struct PlacedModule {
    const char* name;
    // Puts something in the module's place.
    std::function<void(const std::string& module)> place;
    // What the load says: the entry's answer, or the end of the loader's reason.
    std::string expected;
};

void PrintTo(const PlacedModule& placed, std::ostream* out) {
    *out << placed.name;
}

std::uintmax_t waveModuleSize() {
    return fs::file_size(PLOTGRAPH_WAVE_MODULE_FILE);
}

// The real WAV module cut at a point: every cut must be told before the dynamic loader maps the
// file, which would otherwise meet the missing pages as SIGBUS.
PlacedModule cutWaveModule(const char* name, std::function<std::uintmax_t()> length,
                           std::string expected) {
    // The length comes as a function so that the size of the real module is read when the test
    // runs. Read while the table is built, a missing file would throw outside the test it belongs
    // to.
    return {name,
            [length](const std::string& module) {
                copyCut(PLOTGRAPH_WAVE_MODULE_FILE, module, length());
            },
            std::move(expected)};
}

const std::string cutShort = "it is cut short: its ELF headers need ";

class ModuleInItsPlace : public testing::TestWithParam<PlacedModule> {};

TEST_P(ModuleInItsPlace, LoadsOrSaysWhyInOneLineWithinTheDeadline) {
    const ModuleFolder folder;
    ASSERT_FALSE(folder.path().empty());
    GetParam().place(folder.module());
    const LoadOutcome outcome = loadInAChild(folder.path());
    ASSERT_TRUE(outcome.finished) << "the load did not end within 20 s";
    ASSERT_EQ(outcome.signal, 0) << "the load was ended by " << strsignal(outcome.signal);
    EXPECT_EQ(outcome.said.find('\n'), std::string::npos) << outcome.said;
    const std::string& expected = GetParam().expected;
    if (expected.rfind("entry ", 0) == 0) {
        EXPECT_EQ(outcome.said, expected);
        return;
    }
    const std::string line = "problem the module " + folder.module() + " cannot be loaded: ";
    EXPECT_EQ(outcome.said.substr(0, line.size()), line) << outcome.said;
    EXPECT_NE(outcome.said.find(expected, line.size()), std::string::npos)
        << outcome.said << "\nlacks: " << expected;
}

// A pipe with no writer blocks whoever opens it for reading, and /dev/zero has no end, so these
// rows rest on the kind of file being told first. 40 bytes are less than the 64 of a 64-bit ELF
// header, hence the message about size; from 64 bytes on the header can be read and says how much
// should follow, so the cuts down to a single lost byte give the other message. The 200 letters
// are long enough to pass as a size but do not begin as an ELF file does.
INSTANTIATE_TEST_SUITE_P(
    Placed, ModuleInItsPlace,
    testing::Values(
        PlacedModule{"Answering",
                     [](const std::string& module) {
                         fs::copy_file(PLOTGRAPH_TEST_ANSWERING_MODULE, module);
                     },
                     "entry 42"},
        PlacedModule{"Missing", [](const std::string&) {}, "No such file or directory"},
        // Bound lazily, the module would load, and its entry fail at the call.
        PlacedModule{
            "CallingAFunctionNoLibraryGives",
            [](const std::string& module) { fs::copy_file(PLOTGRAPH_TEST_UNBOUND_MODULE, module); },
            "undefined symbol: plotgraphTestAbsent"},
        PlacedModule{"NeedingALibraryThatIsNowhere",
                     [](const std::string& module) {
                         fs::copy_file(PLOTGRAPH_TEST_NEEDS_ABSENT_MODULE, module);
                     },
                     "libloader-test-absent.so: cannot open shared object file"},
        PlacedModule{"AFifo",
                     [](const std::string& module) { ASSERT_EQ(mkfifo(module.c_str(), 0600), 0); },
                     "it is a FIFO, not a regular file"},
        PlacedModule{"ADevice",
                     [](const std::string& module) { fs::create_symlink("/dev/zero", module); },
                     "it is a device, not a regular file"},
        PlacedModule{"AFolder", [](const std::string& module) { fs::create_directory(module); },
                     "it is a folder, not a regular file"},
        PlacedModule{"Empty", [](const std::string& module) { std::ofstream{module}; },
                     "its size of 0 bytes is not that of a shared object"},
        PlacedModule{
            "Text",
            [](const std::string& module) { std::ofstream(module) << std::string(200, 'x'); },
            "it is not a shared object of this machine's kind"},
        cutWaveModule(
            "CutInTheElfHeader", [] { return std::uintmax_t{40}; },
            "its size of 40 bytes is not that of a shared object"),
        cutWaveModule(
            "CutAfterTheElfHeader", [] { return std::uintmax_t{64}; }, cutShort),
        cutWaveModule(
            "CutInTheProgramHeaders", [] { return std::uintmax_t{200}; }, cutShort),
        cutWaveModule(
            "CutAtAQuarter", [] { return waveModuleSize() / 4; }, cutShort),
        cutWaveModule(
            "CutInTheMiddle", [] { return waveModuleSize() / 2; }, cutShort),
        cutWaveModule(
            "CutAtThreeQuarters", [] { return waveModuleSize() * 3 / 4; }, cutShort),
        cutWaveModule(
            "CutByOneByte", [] { return waveModuleSize() - 1; }, cutShort)),
    [](const testing::TestParamInfo<PlacedModule>& info) { return info.param.name; });

TEST(ModuleEntry, AnEntryTheModuleLacksIsNamed) {
    const ModuleFolder folder;
    ASSERT_FALSE(folder.path().empty());
    fs::copy_file(PLOTGRAPH_TEST_ANSWERING_MODULE, folder.module());
    const LoadOutcome outcome = loadInAChild(folder.path(), "plotgraphNoSuchEntry");
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.said, "problem the module " + folder.module() +
                                " cannot be loaded: undefined symbol: plotgraphNoSuchEntry");
}

// Nothing of a failure is kept: the module put in place afterwards is loaded by the next use, in
// the same process.
TEST(ModuleEntry, AFailedLoadIsTriedAgainOnTheNextUse) {
    const ModuleFolder folder;
    ASSERT_FALSE(folder.path().empty());
    copyCut(PLOTGRAPH_TEST_ANSWERING_MODULE, folder.module(), 100);
    EXPECT_EQ(loadAndCall(folder.path(), entryName).substr(0, 8), "problem ");
    // Two different failures come before the success, a cut file and then no file. The removal is
    // needed in any case, as copy_file refuses to write over an existing file.
    fs::remove(folder.module());
    EXPECT_EQ(loadAndCall(folder.path(), entryName).substr(0, 8), "problem ");
    fs::copy_file(PLOTGRAPH_TEST_ANSWERING_MODULE, folder.module());
    EXPECT_EQ(loadAndCall(folder.path(), entryName), "entry 42");
}

TEST(LoadedLibrary, FindsALibraryLoadedAlreadyAndLoadsNoOther) {
    // The C library is in the process already, so it is found. For a library that is not loaded,
    // asking for a symbol gives null, so a caller may ask without checking loaded first.
    EXPECT_TRUE(files::LoadedLibrary("libc.so.6").loaded());
    EXPECT_NE(files::LoadedLibrary("libc.so.6").symbol("strlen"), nullptr);
    const files::LoadedLibrary absent("libloader-test-absent.so");
    EXPECT_FALSE(absent.loaded());
    EXPECT_EQ(absent.symbol("plotgraphTestAbsent"), nullptr);
}

} // namespace

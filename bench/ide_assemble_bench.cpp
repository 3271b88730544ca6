// F9 against the batch tool on the same file, the progress window's share of a long run, and
// the bytes one progress report sends to a terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "asm/assemble.h"
#include "ide/ide_application.h"
#include "ide/message_line.h"
#include "ide/progress_window.h"
#include "platform/heap_budget.h"
#include "platform/key_poll.h"
#include "ui/core/application.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/testing/harness.h"

extern char** environ;

namespace varnel {
namespace {

using namespace assembler;

// Generated sources in a directory of their own: FULL.ASM fills the code image (about 16k
// lines), MAIN.ASM includes it (an editor holds at most 65,520 characters), STRESS.ASM has
// 400k lines.
class Sources {
 public:
  static const Sources& get() {
    static const Sources sources;
    return sources;
  }
  std::string file(const std::string& name) const { return (directory_ / name).string(); }
  const std::filesystem::path& directory() const { return directory_; }

 private:
  Sources() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-f9-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    directory_ = pattern;
    const std::string generator = std::string(VARNEL_SOURCE_DIR) + "/bench/gen_source.py";
    const std::string program = "python3 " + generator + " program " + file("FULL.ASM");
    const std::string stress = "python3 " + generator + " stress 400000 " + file("STRESS.ASM");
    if (std::system(program.c_str()) != 0 || std::system(stress.c_str()) != 0) std::abort();
    std::ofstream(file("MAIN.ASM"), std::ios::binary) << "        INCLUDE FULL\r\n";
    std::filesystem::current_path(directory_);  // INCLUDE names are relative to it
  }
  ~Sources() { std::filesystem::remove_all(directory_); }

  std::filesystem::path directory_;
};

AsmOutcome Run(const std::string& name, ProgressSink& sink, bool listing) {
  NoKeys keys;
  return Assemble({name, listing}, sink, keys);
}

// The batch tool's work, in process: the run with no progress shown.
void BatchRun(benchmark::State& state) {
  SetHeapBudget(VARNEL_HEAP_BYTES);
  const std::string main = Sources::get().file("MAIN.ASM");
  for (auto _ : state) {
    NullProgress quiet;
    if (Run(main, quiet, state.range(0)).ErrorCode != 0) state.SkipWithError("error");
  }
}
BENCHMARK(BatchRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// varnel-asm itself on the same file, process start included.
void BatchTool(benchmark::State& state) {
  const std::string main = Sources::get().file("MAIN.ASM");
  std::vector<std::string> args = {VARNEL_ASM_TOOL};
  if (state.range(0)) args.push_back("-l");
  args.push_back(main);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("varnel-asm failed");
  }
  posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BatchTool)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// F9 (argument 1: Ctrl-F9) in the environment on a window showing MAIN.ASM: save, progress
// window, run, reload and the redraw that follows, presented. Timed on the event loop's thread,
// without the harness's hand-over. (The program's listing is too large for an editor window.)
void F9(benchmark::State& state) {
  SetHeapBudget(VARNEL_HEAP_BYTES);
  const std::string main = Sources::get().file("MAIN.ASM");
  Harness h(80, 25);
  auto& app = h.launch<IdeApplication>(std::vector<std::string>{main});
  for (auto _ : state) {
    double seconds = 0;
    h.call([&] {
      const auto start = std::chrono::steady_clock::now();
      app.assemble(state.range(0) != 0);
      app.flush();
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    state.SetIterationTime(seconds);
  }
  if (app.messageLine().text() != "Kein Fehler")
    state.SkipWithError(app.messageLine().text().c_str());
}
BENCHMARK(F9)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The 400k-line stress source with no progress shown, and with the progress window on a
// screen (each report presented at once). Both count the processor time of the thread that
// runs, which a busy machine disturbs less than the wall clock.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void StressQuiet(benchmark::State& state) {
  SetHeapBudget(VARNEL_HEAP_BYTES);
  const std::string stress = Sources::get().file("STRESS.ASM");
  for (auto _ : state) {
    NullProgress quiet;
    const double start = ThreadSeconds();
    if (Run(stress, quiet, false).ErrorCode != 0) state.SkipWithError("error");
    state.SetIterationTime(ThreadSeconds() - start);
  }
}
BENCHMARK(StressQuiet)->Unit(benchmark::kMillisecond)->UseManualTime();

// Forwards every report to the window and adds up the time spent in it.
struct TimedSink : ProgressSink {
  explicit TimedSink(ProgressSink& to) : window(to) {}
  template <class F>
  void timed(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  void mainFile(std::string_view n) override {
    timed([&] { window.mainFile(n); });
  }
  void currentFile(std::string_view n) override {
    timed([&] { window.currentFile(n); });
  }
  void mainProgress(ProgressPhase ph, int p) override {
    timed([&] { window.mainProgress(ph, p); });
  }
  void includeProgress(int p) override {
    timed([&] { window.includeProgress(p); });
  }
  void includeEnded() override {
    timed([&] { window.includeEnded(); });
  }
  void freeMemory(std::size_t k) override {
    timed([&] { window.freeMemory(k); });
  }
  ProgressSink& window;
  double seconds = 0;
};

void StressWithProgressWindow(benchmark::State& state) {
  SetHeapBudget(VARNEL_HEAP_BYTES);
  const std::string stress = Sources::get().file("STRESS.ASM");
  Harness h(80, 25);
  Application& app = h.app();
  const long before = h.backend().cellsPresented();
  double inWindow = 0;
  double total = 0;
  for (auto _ : state) {
    double seconds = 0;
    h.call([&] {
      const double start = ThreadSeconds();
      ProgressWindow* window = app.insertWindow(std::make_unique<ProgressWindow>());
      TimedSink timed(*window);
      if (Run(stress, timed, false).ErrorCode != 0) state.SkipWithError("error");
      app.desktop()->remove(window);
      seconds = ThreadSeconds() - start;
      inWindow += timed.seconds;
    });
    total += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["cells/run"] = static_cast<double>(h.backend().cellsPresented() - before) /
                                static_cast<double>(state.iterations());
  state.counters["window share %"] = 100 * inWindow / total;
}
BENCHMARK(StressWithProgressWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

// The terminal output of progress reports on a real terminal (a pseudo-terminal): a child
// shows the progress window through ncurses, marks the start and end of `reports` typical
// reports (the current file again, the bar one step on, the memory changed) and the parent
// counts the bytes between the marks.
constexpr const char* StartMark = "<<reports>>";
constexpr const char* EndMark = "<<done>>";

[[noreturn]] void ShowReports(int reports) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  {
    TerminalBackend backend;
    Application app(backend);
    app.init();
    app.redraw();
    app.flush();
    ProgressWindow* window = app.insertWindow(std::make_unique<ProgressWindow>());
    window->mainFile("/src/prog.asm");
    window->currentFile("/src/prog.asm");
    window->freeMemory(30000);
    (void)!write(STDOUT_FILENO, StartMark, std::char_traits<char>::length(StartMark));
    for (int i = 0; i < reports; ++i) {
      window->currentFile("/src/prog.asm");
      window->mainProgress(ProgressPhase::Lines, i * 100 / reports);
      window->freeMemory(30000 - static_cast<std::size_t>(i));
    }
    (void)!write(STDOUT_FILENO, EndMark, std::char_traits<char>::length(EndMark));
    app.desktop()->remove(window);
  }
  _exit(0);
}

void ProgressReportBytes(benchmark::State& state) {
  const int reports = 100;
  for (auto _ : state) {
    int master = -1;
    winsize size{25, 80, 0, 0};
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) ShowReports(reports);
    std::string output;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, static_cast<std::size_t>(n));
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::size_t start = output.find(StartMark);
    const std::size_t end = output.find(EndMark);
    if (start == std::string::npos || end == std::string::npos) {
      state.SkipWithError("the child showed no reports");
      break;
    }
    const std::size_t bytes = end - start - std::char_traits<char>::length(StartMark);
    state.counters["bytes/report"] = static_cast<double>(bytes) / reports;
  }
}
BENCHMARK(ProgressReportBytes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace varnel

BENCHMARK_MAIN();

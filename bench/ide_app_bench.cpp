// varnel on a pseudo-terminal of 80 x 25, as a user's terminal would see it:
//   FirstFrame  from the start of the program until its first full frame has arrived
//   KeyEcho     from a typed character until its echo arrives, and the bytes of that echo:
//               typing new text (at the end of a line), and inserting before the 57
//               characters of a line of the example, which all move one column
//   ClockTick   the bytes of one clock update (mean and most), how late after the full second
//               it arrives, and the processor time used while idle
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

class Program {
 public:
  // Starts varnel on `file`: "demo.asm", a copy of the example, or "neu.asm", empty.
  explicit Program(const char* file) {
    char pattern[] = "/tmp/ide_app_bench_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dir_ = pattern;
    std::filesystem::copy_file(VARNEL_EXAMPLE, dir_ / "demo.asm");
    std::ofstream(dir_ / "neu.asm").flush();
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      if (chdir(dir_.c_str()) != 0) _exit(126);
      execl(VARNEL_PROGRAM, VARNEL_PROGRAM, file, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Program() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(master_);
    std::filesystem::remove_all(dir_);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Reads until `marker` has arrived (true) or `timeoutMs` passed; `seen` collects the bytes.
  bool readUntil(std::string_view marker, int timeoutMs, std::string& seen) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (seen.find(marker) == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || !readSome(static_cast<int>(left.count()), seen)) return false;
    }
    return true;
  }
  // Reads until nothing more arrives for `quietMs`; returns the bytes.
  std::string readUntilQuiet(int quietMs) {
    std::string seen;
    while (readSome(quietMs, seen)) {
    }
    return seen;
  }
  // Waits for the next burst of output (the clock's tick while idle) and returns it.
  std::string nextTick() {
    std::string tick;
    const auto waited = Clock::now();
    while (tick.empty() && Clock::now() - waited < std::chrono::seconds(2))
      tick = readUntilQuiet(30);
    return tick;
  }
  void write(std::string_view bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }
  double secondsSinceStart() const {
    return std::chrono::duration<double>(Clock::now() - started_).count();
  }
  // Processor time of the program so far, in seconds.
  double cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i)
      if (i == 14 || i == 15) ticks += std::stol(field);
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  bool readSome(int timeoutMs, std::string& seen) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[65536];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  std::filesystem::path dir_;
  Clock::time_point started_;
  pid_t pid_ = -1;
  int master_ = -1;
};

// The last digit of the text written after a colour change ("...m12" gives '2'), 0 if none:
// the digits inside the control sequences themselves are not text.
char LastDigitShown(const std::string& output) {
  char last = 0;
  for (std::size_t at = output.find('m'); at != std::string::npos; at = output.find('m', at + 1))
    for (std::size_t i = at + 1; i < output.size() && (std::isdigit(output[i]) || output[i] == ':');
         ++i)
      if (output[i] != ':') last = output[i];
  return last;
}

// The message line is on the last row: when it has arrived, the whole first frame has.
constexpr std::string_view LastOfFrame = "Fehler";

void BM_FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Program program("demo.asm");
    std::string seen;
    if (!program.readUntil(LastOfFrame, 5000, seen)) {
      state.SkipWithError("no first frame");
      return;
    }
    state.SetIterationTime(program.secondsSinceStart());
    state.counters["frame_bytes"] = static_cast<double>(seen.size());
  }
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void KeyEcho(benchmark::State& state, const char* file) {
  Program program(file);
  std::string seen;
  if (!program.readUntil(LastOfFrame, 5000, seen)) {
    state.SkipWithError("no first frame");
    return;
  }
  program.readUntilQuiet(100);
  double bytes = 0;
  for (auto _ : state) {
    // Just after a clock tick, so that the next one falls outside the echo.
    program.nextTick();
    const auto typed = Clock::now();
    program.write("x");
    std::string echo;
    program.readUntil("x", 1000, echo);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - typed).count());
    echo += program.readUntilQuiet(50);
    bytes += static_cast<double>(echo.size());
  }
  state.counters["echo_bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}
void BM_KeyEchoNewText(benchmark::State& state) {
  KeyEcho(state, "neu.asm");
}
void BM_KeyEchoInsertBeforeALine(benchmark::State& state) {
  KeyEcho(state, "demo.asm");
}
BENCHMARK(BM_KeyEchoNewText)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);
BENCHMARK(BM_KeyEchoInsertBeforeALine)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);

void BM_ClockTick(benchmark::State& state) {
  Program program("demo.asm");
  std::string seen;
  if (!program.readUntil(LastOfFrame, 5000, seen)) {
    state.SkipWithError("no first frame");
    return;
  }
  program.nextTick();  // the first tick after the frame
  const double cpuBefore = program.cpuSeconds();
  const auto idleStart = Clock::now();
  double bytes = 0;
  double most = 0;
  int ticks = 0;
  double late = 0;
  int wrong = 0;
  for (auto _ : state) {
    const std::string shown = program.nextTick();
    const double tick = static_cast<double>(shown.size());
    // When the tick arrived (nextTick waits 30 ms for quiet): how long after the full second,
    // and whether its last digit written, the seconds' units, is that second's.
    using namespace std::chrono;
    const long arrived =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() - 30;
    late += static_cast<double>(arrived % 1000);
    if (LastDigitShown(shown) != '0' + (arrived / 1000) % 10) ++wrong;
    bytes += tick;
    most = std::max(most, tick);
    ++ticks;
  }
  state.counters["tick_bytes_most"] = most;
  state.counters["tick_ms_after_second"] = late / ticks;
  state.counters["ticks_showing_another_second"] = wrong;
  const double idleSeconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
  state.counters["tick_bytes"] = bytes / ticks;
  state.counters["idle_cpu_ms_per_s"] = (program.cpuSeconds() - cpuBefore) * 1000 / idleSeconds;
}
// Over a tens-of-seconds change at least.
BENCHMARK(BM_ClockTick)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace

BENCHMARK_MAIN();

// Assembler speed: label lookups and additions, the symbol-table sort, and whole runs of a
// generated program, each against its size, so that the growth shows beside the times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "asm/assemble.h"
#include "asm/lists.h"
#include "asm/state.h"
#include "platform/heap_budget.h"
#include "platform/key_poll.h"

namespace {

using namespace varnel::assembler;

// Distinct names L0 to L(count-1), shuffled so that they are not added in numeric order. The fixed
// seed repeats the same order on every run, which keeps timings comparable.
std::vector<std::string> Names(std::int64_t count) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) names.push_back("L" + std::to_string(i));
  std::shuffle(names.begin(), names.end(), std::mt19937(1987));
  return names;
}

void AddAll(AsmState& s, const std::vector<std::string>& names) {
  for (const std::string& name : names) AddLabel(s, name);
}

void FindLabels(benchmark::State& state) {
  varnel::SetHeapBudget(VARNEL_HEAP_BYTES);
  const std::vector<std::string> names = Names(state.range(0));
  AsmState s;
  AddAll(s, names);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindLabel(s, names[i]));
    // Wraps round after the last name, so every lookup is for a label that was added.
    i = (i + 1) % names.size();
  }
  state.SetComplexityN(state.range(0));
  DisposeLists(s);
}
// Sizes 512, 4096, 32768 and 262144, fitted against constant time per lookup.
BENCHMARK(FindLabels)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->Complexity(benchmark::o1);

void AddLabels(benchmark::State& state) {
  varnel::SetHeapBudget(VARNEL_HEAP_BYTES);
  const std::vector<std::string> names = Names(state.range(0));
  for (auto _ : state) {
    // A fresh state for each pass, so the table grows from empty every time; its disposal is timed
    // along with the additions.
    AsmState s;
    AddAll(s, names);
    DisposeLists(s);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AddLabels)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->Complexity(benchmark::oN);

void SortLabelsBench(benchmark::State& state) {
  varnel::SetHeapBudget(VARNEL_HEAP_BYTES);
  AsmState s;
  // Filled once before the loop, so the additions stay out of the measured time.
  AddAll(s, Names(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(SortLabels(s));
  state.SetComplexityN(state.range(0));
  DisposeLists(s);
}
BENCHMARK(SortLabelsBench)
    ->Name("SortLabels")
    ->RangeMultiplier(8)
    ->Range(1 << 9, 1 << 18)
    ->Complexity(benchmark::oNLogN);

// A program of `routines` blocks with backward and forward references, local labels, an EQU
// and a comment each, in a directory of its own.
class ProgramFile {
 public:
  explicit ProgramFile(std::int64_t routines) {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the path may be taken from pattern only after this
    // call.
    if (!mkdtemp(pattern.data())) std::abort();
    directory_ = pattern;
    std::ofstream out(directory_ / "PROG.ASM", std::ios::binary);
    out << "        EQU R1 $11\r\n        EQU PC $FF\r\n";
    // Each pass writes five source lines: a comment, three instructions and an EQU. The label .L
    // recurs in every block, so it has to be local to the P label before it. The third instruction
    // refers forward to the next block's label.
    for (std::int64_t i = 0; i < routines; ++i) {
      out << "; Routine " << i << "\r\nP" << i << ": ADD R1, #1, R1\r\n"
          << ".L:     SUB NE .L, #1, PC\r\n        ADD TR P" << i + 1 << ", #0, PC\r\n"
          << "        EQU K" << i << " " << i % 1000 << "*2\r\n";
    }
    // Defines the label that the last block refers to: with 64 routines, block 63 names P64.
    // Without this line that reference would have no target.
    out << "P" << routines << ": ADD #1, #0, P0\r\n";
  }
  ~ProgramFile() { std::filesystem::remove_all(directory_); }
  std::string source() const { return (directory_ / "PROG.ASM").string(); }

 private:
  std::filesystem::path directory_;
};

// The source is written once, before timing, and its directory is removed when program goes out of
// scope. Each iteration is a complete run with the listing requested and no progress shown.
void AssembleProgram(benchmark::State& state) {
  varnel::SetHeapBudget(VARNEL_HEAP_BYTES);
  const ProgramFile program(state.range(0));
  NullProgress progress;
  varnel::NoKeys keys;
  for (auto _ : state) {
    if (Assemble({program.source(), true}, progress, keys).ErrorCode != 0) {
      state.SkipWithError("the program did not assemble");
    }
  }
  state.SetComplexityN(state.range(0));
  // Five lines per routine; the two leading EQU lines and the closing one are not counted, so 2048
  // routines count as 10240 lines of 10243.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 5);  // source lines
}
// 2048 routines of 11 words fill most of the 32767-word image.
BENCHMARK(AssembleProgram)
    ->RangeMultiplier(4)
    ->Range(64, 2048)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();

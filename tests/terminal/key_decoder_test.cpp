/*
 * Drives KeyDecoder with scripted input codes and compares the keys that come out. Most tests are
 * tables of cases that Check sends through Decode, which builds a new Script for each input, so no
 * decoder state leaks from one case to the next. Two readers share the Script's queue: the drain
 * loop takes the first code of each decode, and the decoder's callback pulls the codes that
 * continue it. Codes the decoder has put aside come back through takePending, which the loop asks
 * before it takes new input.
 */
#include <curses.h>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <vector>

#include "ui/terminal/key_decoder.h"

namespace varnel::test {

void PrintTo(const TermKey& key, std::ostream* os) {
  *os << "{code " << int(key.code) << " ch " << int(key.ch) << " F" << int(key.function) << " mods "
      << int(key.modifiers) << "}";
}

namespace {

// Extended key codes differ by terminal; these numbers stand for whatever ncurses picks.
constexpr int CtrlDelCode = KEY_MAX + 1;
// These codes must stay distinct, as ExtendedNames is keyed by them, and above KEY_MAX, so that
// none equals a predefined curses key.
constexpr int CtrlInsCode = KEY_MAX + 2;
constexpr int CtrlLeftCode = KEY_MAX + 3;
constexpr int ShiftCtrlEndCode = KEY_MAX + 4;
constexpr int AltShiftUpCode = KEY_MAX + 5;
constexpr int ShiftUpCode = KEY_MAX + 6;
// Has a name in the table, but one that must decode to no key.
constexpr int UnknownCode = KEY_MAX + 7;

// The digit that ends a name is xterm's modifier parameter: 1 plus Shift 1, Alt 2 and Ctrl 4. So
// kEND6 is 1 + 1 + 4, Ctrl-Shift-End. kUP has no digit and is expected to mean Shift alone.
const std::map<int, std::string> ExtendedNames = {
    {CtrlDelCode, "kDC5"},       {CtrlInsCode, "kIC5"},    {CtrlLeftCode, "kLFT5"},
    {ShiftCtrlEndCode, "kEND6"}, {AltShiftUpCode, "kUP4"}, {ShiftUpCode, "kUP"},
    {UnknownCode, "kxOUT"},
};

// Feeds a script of input codes; all of it counts as already waiting.
struct Script {
  // Declared before the decoder, so it exists before the decoder that reads from it and outlives
  // it.
  std::deque<int> input;
  // The first callback captures this, so a Script has to stay where it was built: a copied decoder
  // would go on reading the first object's input.
  KeyDecoder decoder{[this] { return next(); },
                     [](int code) {
                       auto it = ExtendedNames.find(code);
                       return it == ExtendedNames.end() ? std::string() : it->second;
                     }};

  explicit Script(std::vector<int> codes) : input(codes.begin(), codes.end()) {}

  int next() {
    // An empty script answers at once instead of waiting, which stands for a pause in the input.
    // That is how a 27 with nothing behind it can become the Escape key.
    if (input.empty()) return NoInput;
    const int code = input.front();
    input.pop_front();
    return code;
  }

  // Every key the script decodes to, the way the back end drains it.
  std::vector<TermKey> keys() {
    std::vector<TermKey> keys;
    for (;;) {
      // Pending codes were read earlier than anything still in the queue, so taking them second
      // would swap keys.
      auto code = decoder.takePending();
      if (!code && !input.empty()) code = next();
      if (!code) return keys;
      // A decode without a key, such as a resize, does not end the loop; only running out of codes
      // does.
      if (auto key = decoder.decode(*code)) keys.push_back(*key);
    }
  }
};

std::vector<TermKey> Decode(std::vector<int> codes) {
  return Script(std::move(codes)).keys();
}

struct Case {
  const char* what;
  std::vector<int> input;
  // Compared whole and in order; an empty list means the input must be used up without giving a
  // key.
  std::vector<TermKey> keys;
};

void Check(const std::vector<Case>& cases) {
  // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
  for (const auto& c : cases) EXPECT_EQ(Decode(c.input), c.keys) << c.what;
}

// The curses numbers run in blocks of twelve: plain, Shift, Ctrl, Ctrl-Shift, Alt, Alt-Shift.
// KEY_F(29) is 24 + 5, so Ctrl-F5, and KEY_F(63) is 60 + 3, so Alt-Shift-F3.
TEST(KeyDecoder, FunctionKeysCarryTheirModifiers) {
  Check({
      {"F9", {KEY_F(9)}, {FunctionKey(9)}},
      {"Shift-F6", {KEY_F(18)}, {FunctionKey(6, ModShift)}},
      {"Ctrl-F5", {KEY_F(29)}, {FunctionKey(5, ModCtrl)}},
      {"Ctrl-F9", {KEY_F(33)}, {FunctionKey(9, ModCtrl)}},
      {"Ctrl-Shift-F1", {KEY_F(37)}, {FunctionKey(1, ModCtrl | ModShift)}},
      {"Alt-F3", {KEY_F(51)}, {FunctionKey(3, ModAlt)}},
      {"Alt-F12", {KEY_F(60)}, {FunctionKey(12, ModAlt)}},
      {"Alt-Shift-F3", {KEY_F(63)}, {FunctionKey(3, ModAlt | ModShift)}},
  });
}

// Shifted keys arrive either as predefined curses codes or as extended codes known only by name,
// and both routes must give the same key: KEY_SR and kUP are both Shift-Up.
TEST(KeyDecoder, EditingKeysWithShiftAndCtrl) {
  Check({
      {"Shift-Del", {KEY_SDC}, {NamedKey(TermKeyCode::Delete, ModShift)}},
      {"Shift-Ins", {KEY_SIC}, {NamedKey(TermKeyCode::Insert, ModShift)}},
      {"Ctrl-Del", {CtrlDelCode}, {NamedKey(TermKeyCode::Delete, ModCtrl)}},
      {"Ctrl-Ins", {CtrlInsCode}, {NamedKey(TermKeyCode::Insert, ModCtrl)}},
      {"Shift-Tab", {KEY_BTAB}, {NamedKey(TermKeyCode::Tab, ModShift)}},
      {"Shift-Up", {KEY_SR}, {NamedKey(TermKeyCode::Up, ModShift)}},
      {"Shift-Up by name", {ShiftUpCode}, {NamedKey(TermKeyCode::Up, ModShift)}},
      {"Shift-Home", {KEY_SHOME}, {NamedKey(TermKeyCode::Home, ModShift)}},
      {"Shift-End", {KEY_SEND}, {NamedKey(TermKeyCode::End, ModShift)}},
      {"Ctrl-Left", {CtrlLeftCode}, {NamedKey(TermKeyCode::Left, ModCtrl)}},
      {"Ctrl-Shift-End", {ShiftCtrlEndCode}, {NamedKey(TermKeyCode::End, ModCtrl | ModShift)}},
      {"Alt-Shift-Up", {AltShiftUpCode}, {NamedKey(TermKeyCode::Up, ModAlt | ModShift)}},
      {"PgDn", {KEY_NPAGE}, {NamedKey(TermKeyCode::PageDown)}},
      {"unknown extended key", {UnknownCode}, {}},
      {"resize is not a key", {KEY_RESIZE}, {}},
  });
}

// A control byte plus 64 is its letter: 1 gives 'A', 25 gives 'Y'. Tab (9) and Enter (13) lie in
// the same range and have to be recognized before that rule, or they would read as Ctrl-I and
// Ctrl-M.
TEST(KeyDecoder, ControlBytes) {
  Check({
      {"Enter", {'\r'}, {NamedKey(TermKeyCode::Enter)}},
      {"Tab", {'\t'}, {NamedKey(TermKeyCode::Tab)}},
      {"Backspace as DEL", {127}, {NamedKey(TermKeyCode::Backspace)}},
      {"Backspace as keypad code", {KEY_BACKSPACE}, {NamedKey(TermKeyCode::Backspace)}},
      {"Ctrl-A", {1}, {CharKey('A', ModCtrl)}},
      {"Ctrl-Y", {25}, {CharKey('Y', ModCtrl)}},
      {"NUL and Ctrl-\\ mean nothing", {0, 28}, {}},
  });
}

// What follows the 27 decides. A character or key takes Alt, and a UTF-8 character does so as a
// whole: 0xC3 0xA4 is one Alt-ä, 132 in the code page. A second Escape or a resize leaves the
// first Escape a key of its own.
TEST(KeyDecoder, EscapeAloneOrAsAltPrefix) {
  Check({
      {"Escape alone", {27}, {NamedKey(TermKeyCode::Escape)}},
      {"Alt-X", {27, 'x'}, {CharKey('x', ModAlt)}},
      {"Alt-F3 as Escape prefix", {27, KEY_F(3)}, {FunctionKey(3, ModAlt)}},
      {"Alt-ä", {27, 0xC3, 0xA4}, {CharKey(132, ModAlt)}},
      {"Alt-[ alone", {27, '['}, {CharKey('[', ModAlt)}},
      {"Escape twice", {27, 27}, {NamedKey(TermKeyCode::Escape), NamedKey(TermKeyCode::Escape)}},
      {"Escape before a resize", {27, KEY_RESIZE}, {NamedKey(TermKeyCode::Escape)}},
  });
}

std::vector<int> Sequence(std::string_view bytes) {
  std::vector<int> codes = {27};
  // Without the cast, a byte above 127 would become a negative code where char is signed.
  for (char c : bytes) codes.push_back(static_cast<unsigned char>(c));
  return codes;
}

// Sequences a terminfo may lack (Home and End of tmux under an xterm terminfo,
// modified keys under "screen") are decoded by the xterm rules.
TEST(KeyDecoder, XtermSequencesTheTerminfoLacks) {
  // The second parameter is the modifier value plus 1: in "[20;5~" 20 names F9 and 5 - 1 = 4 is
  // Ctrl; in "[1;3R" R names F3 and 3 - 1 = 2 is Alt.
  Check({
      {"Ctrl-Left", Sequence("[1;5D"), {NamedKey(TermKeyCode::Left, ModCtrl)}},
      {"Shift-Home", Sequence("[1;2H"), {NamedKey(TermKeyCode::Home, ModShift)}},
      {"Home", Sequence("[1~"), {NamedKey(TermKeyCode::Home)}},
      {"End", Sequence("[4~"), {NamedKey(TermKeyCode::End)}},
      {"Ctrl-F9", Sequence("[20;5~"), {FunctionKey(9, ModCtrl)}},
      {"Shift-F5", Sequence("[15;2~"), {FunctionKey(5, ModShift)}},
      {"F12", Sequence("[24~"), {FunctionKey(12)}},
      {"Alt-F3", Sequence("[1;3R"), {FunctionKey(3, ModAlt)}},
      {"Ctrl-Shift-Del", Sequence("[3;6~"), {NamedKey(TermKeyCode::Delete, ModCtrl | ModShift)}},
      {"Shift-Tab", Sequence("[Z"), {NamedKey(TermKeyCode::Tab, ModShift)}},
      {"F1 by SS3", Sequence("OP"), {FunctionKey(1)}},
      {"Home by SS3", Sequence("OH"), {NamedKey(TermKeyCode::Home)}},
  });
}

TEST(KeyDecoder, UnknownEscapeSequencesAreDropped) {
  // The trailing letters show where dropping stops: at the final byte, so the next one is typed
  // again. A key code inside a sequence ends it and still counts. In "[3;9~" 9 - 1 = 8 is none of
  // Shift, Alt or Ctrl, so the whole key is dropped instead of passing as a plain Delete.
  Check({
      {"CSI with parameters", {27, '[', '9', '9', 'z', 'c'}, {CharKey('c')}},
      {"CSI with modifiers", {27, '[', '1', ';', '9', '9', 'Z', 'd'}, {CharKey('d')}},
      {"SS3", {27, 'O', 'x', 'e'}, {CharKey('e')}},
      {"CSI cut by a key code", {27, '[', '1', KEY_F(2)}, {FunctionKey(2)}},
      {"CSI cut short", {27, '[', '1', ';'}, {}},
      {"meta modifier", Sequence("[3;9~"), {}},
      {"unknown tilde key", Sequence("[16~"), {}},
      {"huge number", Sequence("[99999999999~"), {}},
      {"three parameters", Sequence("[1;2;3A"), {}},
      {"SGR mouse report nobody claimed", Sequence("[<0;5;5M"), {}},
  });
}

TEST(KeyDecoder, Utf8TextBecomesCodePage437) {
  // A valid character outside the code page gives one '?' however many bytes it has: three for the
  // euro sign, four for the emoji.
  Check({
      {"ä", {0xC3, 0xA4}, {CharKey(132)}},
      {"ß then ü", {0xC3, 0x9F, 0xC3, 0xBC}, {CharKey(225), CharKey(129)}},
      {"box drawing", {0xE2, 0x95, 0x90}, {CharKey(205)}},
      {"plain ASCII", {'a', '~'}, {CharKey('a'), CharKey('~')}},
      {"euro sign is not in the code page", {0xE2, 0x82, 0xAC, 'x'}, {CharKey('?'), CharKey('x')}},
      {"emoji is not in the code page", {0xF0, 0x9F, 0x98, 0x80}, {CharKey('?')}},
  });
}

TEST(KeyDecoder, InvalidUtf8IsIgnoredWithoutLosingWhatFollows) {
  // Malformed bytes vanish without a '?', unlike valid characters the code page lacks. The code
  // that breaks a character off is decoded afresh: after 0xC3, 'a' is still typed and KEY_UP is
  // still Up.
  Check({
      {"lead byte then ASCII", {0xC3, 'a'}, {CharKey('a')}},
      {"stray continuation", {0xA4, 'b'}, {CharKey('b')}},
      {"never a lead byte", {0xFF, 'c'}, {CharKey('c')}},
      {"overlong", {0xC0, 0xAF, 'd'}, {CharKey('d')}},
      {"surrogate", {0xED, 0xA0, 0x80, 'e'}, {CharKey('e')}},
      {"lead byte then Escape", {0xE2, 27}, {NamedKey(TermKeyCode::Escape)}},
      {"lead byte then a key", {0xC3, KEY_UP}, {NamedKey(TermKeyCode::Up)}},
      {"cut short at the end", {0xE2, 0x95}, {}},
  });
}

// SGR mouse reports ncurses did not claim (its terminfo expects the old form) are
// handed on; old-form reports it did not claim are dropped whole.
TEST(KeyDecoder, MouseReportsNcursesLeftAlone) {
  struct Case {
    const char* what;
    std::string sequence;
    std::optional<SgrMouseReport> report;
  };
  const Case cases[] = {
      {"press beyond column 223", "[<0;251;5M", SgrMouseReport{0, 251, 5, false}},
      {"release", "[<2;3;4m", SgrMouseReport{2, 3, 4, true}},
      {"wheel", "[<65;1;1M", SgrMouseReport{65, 1, 1, false}},
      {"not a number", "[<0;1:2;5M", std::nullopt},
      {"four numbers", "[<0;1;2;3M", std::nullopt},
      {"wrong final byte", "[<0;1;2R", std::nullopt},
  };
  for (const auto& c : cases) {
    std::vector<int> input = Sequence(c.sequence);
    // The 'z' must be the only key: a report read too short would leave extra keys, one read too
    // far would swallow it.
    input.push_back('z');
    Script script(input);
    EXPECT_EQ(script.keys(), std::vector<TermKey>{CharKey('z')}) << c.what;
    EXPECT_EQ(script.decoder.takeMouseReport(), c.report) << c.what;
    // Taking a report clears it, so the same click cannot be delivered twice.
    EXPECT_EQ(script.decoder.takeMouseReport(), std::nullopt) << c.what;
  }
  // The old form has three raw bytes after the M; left over, 0x26 and 0x24 would be typed as '&'
  // and '$'.
  EXPECT_EQ(Decode({27, '[', 'M', 0x20, 0x26, 0x24, 'z'}), std::vector<TermKey>{CharKey('z')});
  EXPECT_EQ(Decode({27, '[', 'M', 0x20, KEY_F(2)}), std::vector<TermKey>{FunctionKey(2)});
}

// Random terminal input, heavy on Escape, sequence bytes and UTF-8 fragments: decoding
// always ends, every input starts at most one decode, and each key is well formed.
TEST(KeyDecoder, RandomInputNeverHangsOrYieldsMalformedKeys) {
  // A fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 random(4711);
  const int pieces[] = {27,        '[',     'O',        ';',         '1',        '5',
                        '~',       'M',     'a',        0x7F,        0,          3,
                        KEY_F(33), KEY_SDC, KEY_RESIZE, CtrlDelCode, UnknownCode};
  for (int round = 0; round < 2000; ++round) {
    std::vector<int> codes(random() % 24);
    for (int& code : codes) {
      const int pick = random() % 3;
      code = pick == 0   ? static_cast<int>(random() % 256)
             : pick == 1 ? 0x80 + static_cast<int>(random() % 0x80)
                         : pieces[random() % std::size(pieces)];
    }
    Script script(codes);
    std::size_t decodes = 0;
    for (;;) {
      auto code = script.decoder.takePending();
      if (!code && !script.input.empty()) code = script.next();
      if (!code) break;
      // Stops a decoder that keeps handing back the same code, which would otherwise loop forever:
      // five input codes allow at most five decodes.
      ASSERT_LE(++decodes, codes.size());
      const auto key = script.decoder.decode(*code);
      if (!key) continue;
      EXPECT_EQ(key->modifiers & ~(ModShift | ModCtrl | ModAlt), 0);
      if (key->code == TermKeyCode::Function) {
        EXPECT_GE(key->function, 1);
        EXPECT_LE(key->function, 12);
      }
      if (key->code == TermKeyCode::Char && key->modifiers == 0) {
        EXPECT_NE(key->ch, 0);
      }
    }
  }
}

}  // namespace
}  // namespace varnel::test

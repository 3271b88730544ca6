/*
 * Turns the arguments of varnel-dis into a DisOptions. Parser::run() hands each argument to
 * take(), which stores a flag or a file name, or fetches a value and passes it to the matching
 * take function. The first refusal prints its message and ends the parse; rules that involve
 * several options are checked only after the last argument.
 */
#include "tools/dis_options.h"

#include <charconv>
#include <iostream>
#include <string_view>

namespace {

using varnel::disassembler::FormChoice;

// An address from 1 to 65535 in decimal, "$" hexadecimal or "0x" hexadecimal.
std::optional<std::uint16_t> ParseAddress(std::string_view text) {
  int base = 10;
  // The prefix is cut off because from_chars() accepts none: "$100" becomes "100" in base 16,
  // which is 256.
  if (text.starts_with('$')) {
    text.remove_prefix(1);
    base = 16;
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // A lone "$" leaves an empty text. from_chars() stops at the first character it cannot use, so
  // "12x" is caught by comparing the end; 65536 is read without error and caught by the range.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 ||
      value > 0xFFFF) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

std::optional<FormChoice> ParseForm(std::string_view text) {
  if (text == "relocatable") return FormChoice::Relocatable;
  if (text == "fixed") return FormChoice::Fixed;
  return std::nullopt;
}

// The result is always false, so that a caller can print and fail in one return statement.
bool Refuse(std::string_view message) {
  std::cerr << "varnel-dis: " << message << "\n";
  return false;
}

// Options are written straight to the caller's struct, so those taken before a refusal stay set.
class Parser {
 public:
  Parser(int argc, char** argv, DisOptions& options)
      : argc_(argc), argv_(argv), options_(options) {}

  bool run() {
    for (index_ = 1; index_ < argc_; ++index_) {
      if (!take(argv_[index_])) return false;
    }
    // Checked after the loop, so the order of --form and --origin does not matter.
    if (options_.origin && options_.form == FormChoice::Relocatable) {
      return Refuse("--origin is for a fixed-origin file, not --form relocatable");
    }
    if (options_.origin) options_.form = FormChoice::Fixed;
    if (!options_.help && !options_.version && options_.file.empty()) {
      return Refuse("no FILE given");
    }
    return true;
  }

 private:
  bool take(std::string_view arg) {
    // A lone "-" counts as a file name, and so does everything after "--", even with a leading
    // dash.
    if (filesOnly_ || arg == "-" || !arg.starts_with('-')) return takeFile(arg);
    if (arg == "--") {
      filesOnly_ = true;
    } else if (arg == "-h" || arg == "--help") {
      options_.help = true;
    } else if (arg == "-V" || arg == "--version") {
      options_.version = true;
    } else if (arg == "--addresses") {
      options_.addresses = true;
    } else if (arg == "-o") {
      // The argument is passed as its own name, so value() always goes to the next argument;
      // "-oNAME" in one piece is an unknown option.
      return takeOutput(value(arg, arg));
    } else if (isOption(arg, "--form")) {
      return takeForm(value(arg, "--form"));
    } else if (isOption(arg, "--origin")) {
      return takeOrigin(value(arg, "--origin"));
    } else {
      return Refuse("unknown option " + std::string(arg));
    }
    return true;
  }

  static bool isOption(std::string_view arg, std::string_view name) {
    // The character after the name must be "=", otherwise "--format" would pass for --form.
    return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
  }

  // The value after "=" in the argument, else the next argument; none at the end.
  std::optional<std::string_view> value(std::string_view arg, std::string_view name) {
    // "--form=" gives an empty value here and does not fall through to the next argument.
    if (arg.size() > name.size()) return arg.substr(name.size() + 1);
    if (index_ + 1 >= argc_) return std::nullopt;
    // Advancing the index uses the argument up, so run() does not take it again as an option or a
    // file.
    return std::string_view(argv_[++index_]);
  }

  bool takeFile(std::string_view arg) {
    if (!options_.file.empty()) return Refuse("only one FILE can be disassembled");
    options_.file = arg;
    return true;
  }

  bool takeOutput(std::optional<std::string_view> value) {
    if (!value || value->empty()) return Refuse("-o needs a file name");
    options_.output = *value;
    return true;
  }

  bool takeForm(std::optional<std::string_view> value) {
    if (!value) return Refuse("--form needs relocatable or fixed");
    const std::optional<FormChoice> form = ParseForm(*value);
    if (!form) return Refuse("--form takes relocatable or fixed, not " + std::string(*value));
    options_.form = *form;
    return true;
  }

  bool takeOrigin(std::optional<std::string_view> value) {
    // A missing value and a malformed one both leave the origin empty; only the message tells them
    // apart.
    options_.origin = value ? ParseAddress(*value) : std::nullopt;
    if (!options_.origin) {
      return Refuse("--origin takes an address from 1 to 65535 ($1 to $FFFF)" +
                    (value ? ", not " + std::string(*value) : std::string()));
    }
    return true;
  }

  int argc_;
  char** argv_;
  DisOptions& options_;
  int index_ = 1;
  bool filesOnly_ = false;
};

}  // namespace

bool ParseDisOptions(int argc, char** argv, DisOptions& options) {
  return Parser(argc, argv, options).run();
}

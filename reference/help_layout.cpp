/*
 * Lays out one topic of the help as lines of code page 437 with the places of its links. LayOut
 * makes a Layout for one page; its topic method writes the title, the body and the links to other
 * topics into page_, and take hands the page over. Text travels as Styled, which knows the link of
 * each character, so that wrapping and padding can move text without losing track of links. Only
 * emit turns these marks into HelpLink entries, as it adds the line they lie on.
 */
#include "reference/help_layout.h"

#include <algorithm>

#include "platform/cp437.h"

namespace varnel::reference {

namespace {

// Topics count from 0, so -1 can mean no link.
constexpr int NoLink = -1;
constexpr char HorizontalLine = '\xC4';  // code page 437: single horizontal line
constexpr char DoubleLine = '\xCD';      // double horizontal line
constexpr char Pointer = '\x10';         // a small triangle pointing right

// Text of code page 437 with, for each character, the topic its link leads to (or NoLink).
struct Styled {
  std::string text;
  // Has as many elements as text has characters. Code that adds to text directly must add to link
  // as well, since emit and Break index both with the same position.
  std::vector<int> link;

  void append(std::string_view utf8, int topic = NoLink) {
    // Converted before counting: a letter of two bytes in UTF-8 takes one in code page 437, and
    // widths and columns are counted in the latter.
    const std::string cp437 = Utf8ToCp437(utf8);
    text += cp437;
    link.insert(link.end(), cp437.size(), topic);
  }
  void append(const Styled& other) {
    text += other.text;
    link.insert(link.end(), other.link.begin(), other.link.end());
  }
  int size() const { return static_cast<int>(text.size()); }
};

class Layout {
 public:
  Layout(const HelpDocument& document, int width) : document_(document), width_(width) {}

  void topic(std::size_t index);
  // Leaves page_ moved from, so it comes last, after topic.
  HelpPage take() { return std::move(page_); }

 private:
  int targetOf(std::string_view link) const;
  Styled styledInline(std::string_view markdown) const;
  void emit(const Styled& line);
  void blank();
  void wrapped(const Styled& text, int indent, int hang);
  void table(const std::vector<std::string_view>& rows);
  void body(const std::vector<std::string>& source);
  void links(std::size_t from, int minLevel, int maxLevel);

  const HelpDocument& document_;
  int width_;
  HelpPage page_;
};

int Layout::targetOf(std::string_view link) const {
  // Only the part after "#" counts, whatever file name stands before it. A target without "#", or
  // with an anchor no topic has, leaves the link's text as plain text.
  const std::size_t hash = link.find('#');
  if (hash == std::string_view::npos) return NoLink;
  const auto found = document_.find(link.substr(hash + 1));
  return found ? static_cast<int>(*found) : NoLink;
}

// `code`, **strong** and [text](target): their text, and the link's place.
Styled Layout::styledInline(std::string_view md) const {
  Styled out;
  while (!md.empty()) {
    if (md.starts_with("\\|")) {
      out.append("|");
      md.remove_prefix(2);
    } else if (md.starts_with("**")) {
      // The marks are dropped and the text between them gets no style of its own.
      md.remove_prefix(2);
    } else if (md.front() == '`' && md.find('`', 1) != std::string_view::npos) {
      const std::size_t end = md.find('`', 1);
      std::string code(md.substr(1, end - 1));
      // Tables need a "|" inside code written as "\|"; the backslash goes here, as it does outside
      // code.
      for (std::size_t at; (at = code.find("\\|")) != std::string::npos;) code.erase(at, 1);
      out.append(code);
      md.remove_prefix(end + 1);
    } else if (md.front() == '[' && md.find("](") != std::string_view::npos &&
               md.find(')', md.find("](")) != std::string_view::npos) {
      const std::size_t middle = md.find("](");
      const std::size_t end = md.find(')', middle);
      // The link's text may hold code or strong marks itself, so it goes through the same steps.
      // Only its characters are taken over, each marked with this link's target.
      const Styled text = styledInline(md.substr(1, middle - 1));
      const int target = targetOf(md.substr(middle + 2, end - middle - 2));
      out.text += text.text;
      out.link.insert(out.link.end(), text.text.size(), target);
      md.remove_prefix(end + 1);
    } else {
      // The search starts at 1 so that a special character which fitted no case above, such as a
      // single "*", is taken as text and the loop moves on.
      std::size_t next = md.find_first_of("\\*`[", 1);
      if (next == std::string_view::npos) next = md.size();
      out.append(md.substr(0, next));
      md.remove_prefix(next);
    }
  }
  return out;
}

void Layout::emit(const Styled& line) {
  const int number = static_cast<int>(page_.lines.size());
  for (int i = 0; i < line.size();) {
    if (line.link[i] == NoLink) {
      ++i;
      continue;
    }
    // A run of characters with the same topic is one link: in "see foo bar" with "foo bar" linked,
    // it has column 4 and length 7. A link wrapped over two lines gives one entry on each.
    int end = i;
    while (end < line.size() && line.link[end] == line.link[i]) ++end;
    page_.links.push_back({number, i, end - i, static_cast<std::size_t>(line.link[i])});
    i = end;
  }
  page_.lines.push_back(line.text);
}

void Layout::blank() {
  // Neither starts a page with an empty line nor puts two in a row, so callers may ask for one
  // freely.
  if (!page_.lines.empty() && !page_.lines.back().empty()) page_.lines.emplace_back();
}

Styled Blanks(int count) {
  Styled blanks;
  blanks.append(std::string(static_cast<std::size_t>(std::max(count, 0)), ' '));
  return blanks;
}

// The text broken at blanks into lines of at most firstWidth, then restWidth characters; a word
// longer than a line stands alone on it.
std::vector<Styled> Break(const Styled& text, int firstWidth, int restWidth) {
  // Starts with one line, so an empty text still gives one empty line, and a table row with an
  // empty last cell is still shown.
  std::vector<Styled> lines(1);
  for (int i = 0; i < text.size();) {
    if (text.text[i] == ' ') {
      ++i;
      continue;
    }
    int end = i;
    while (end < text.size() && text.text[end] != ' ') ++end;
    Styled& line = lines.back();
    const int room = (lines.size() == 1 ? firstWidth : restWidth) - line.size();
    // The 1 is the blank before the word: with a width of 10 and "abcd" on the line, room is 6, so
    // a word of 5 fits and one of 6 goes to the next line. An empty line takes any word, however
    // long.
    if (line.size() > 0 && end - i + 1 > room) {
      lines.emplace_back();
    } else if (line.size() > 0) {
      // The blank between two words of one link belongs to the link.
      line.text += ' ';
      line.link.push_back(text.link[i - 1] == text.link[i] ? text.link[i] : NoLink);
    }
    // Asks for the last line anew, because emplace_back may have moved the lines and left the
    // reference above dangling.
    lines.back().text += text.text.substr(i, end - i);
    lines.back().link.insert(lines.back().link.end(), text.link.begin() + i,
                             text.link.begin() + end);
    i = end;
  }
  return lines;
}

// The text in lines of the page's width: the first indented by `indent`, the others by `hang`.
void Layout::wrapped(const Styled& text, int indent, int hang) {
  const std::vector<Styled> lines = Break(text, width_ - indent, width_ - hang);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Styled line = Blanks(i == 0 ? indent : hang);
    line.append(lines[i]);
    emit(line);
  }
}

std::vector<std::string_view> Cells(std::string_view row) {
  std::vector<std::string_view> cells;
  if (row.starts_with("|")) row.remove_prefix(1);
  // A closing "\|" is text of the last cell, not the row's border.
  if (row.ends_with("|") && !row.ends_with("\\|")) row.remove_suffix(1);
  std::size_t start = 0;
  for (std::size_t i = 0; i <= row.size(); ++i) {
    // The step at row.size() closes the last cell. Escaped bars do not split and keep their
    // backslash, which styledInline removes: "| a | b \| c |" gives "a" and "b \| c".
    if (i == row.size() || (row[i] == '|' && (i == 0 || row[i - 1] != '\\'))) {
      std::string_view cell = row.substr(start, i - start);
      // In a cell of blanks alone the search finds nothing, and min limits the cut to the cell's
      // size.
      cell.remove_prefix(std::min(cell.find_first_not_of(' '), cell.size()));
      cell.remove_suffix(cell.size() - (cell.find_last_not_of(' ') + 1));
      cells.push_back(cell);
      start = i + 1;
    }
  }
  return cells;
}

bool IsSeparatorRow(const std::vector<std::string_view>& cells) {
  return std::all_of(cells.begin(), cells.end(), [](std::string_view cell) {
    return !cell.empty() && cell.find_first_not_of("-:") == std::string_view::npos;
  });
}

// The rows in aligned columns two blanks apart, the header underlined; a row too wide for the
// page continues its last column in the next lines, under its start.
void Layout::table(const std::vector<std::string_view>& rows) {
  std::vector<std::vector<Styled>> cells;
  std::vector<int> widths;
  for (std::string_view row : rows) {
    const std::vector<std::string_view> raw = Cells(row);
    if (IsSeparatorRow(raw)) continue;
    cells.emplace_back();
    for (std::size_t c = 0; c < raw.size(); ++c) {
      // Styled before measuring, so that widths count what is shown and not the Markdown marks.
      cells.back().push_back(styledInline(raw[c]));
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], cells.back().back().size());
    }
  }
  // The column where the last cell starts: widths of 5, 8 and 30 give 2 + 7 + 10 = 19. The last
  // column needs at least 12 characters from there, else the table is not aligned.
  int lastStart = 2;
  for (std::size_t c = 0; c + 1 < widths.size(); ++c) lastStart += widths[c] + 2;
  if (lastStart > width_ - 12) {
    // Too wide to align: each row's first cell on a line, the others below it.
    for (const std::vector<Styled>& row : cells) {
      for (std::size_t c = 0; c < row.size(); ++c) wrapped(row[c], c == 0 ? 2 : 6, 6);
    }
    return;
  }
  for (std::size_t r = 0; r < cells.size(); ++r) {
    Styled line = Blanks(2);
    for (std::size_t c = 0; c + 1 < cells[r].size(); ++c) {
      line.append(cells[r][c]);
      line.append(Blanks(widths[c] - cells[r][c].size() + 2));
    }
    const Styled last = cells[r].empty() ? Styled{} : cells[r].back();
    const std::vector<Styled> parts = Break(last, width_ - lastStart, width_ - lastStart);
    for (std::size_t p = 0; p < parts.size(); ++p) {
      // From the second part on, the line holds only blanks up to the last column.
      if (p > 0) line = Blanks(lastStart);
      line.append(parts[p]);
      emit(line);
    }
    if (r == 0) {
      // The rule begins at column 2 and ends with the widest row or the page: with a start of 19
      // and a last width of 30 it is 47 long on a page of 60, and 38 on one of 40.
      const int rule = std::min(width_, lastStart + widths.back()) - 2;
      Styled under = Blanks(2);
      // Added directly, as append expects UTF-8 and this character is already code page 437.
      under.text += std::string(static_cast<std::size_t>(std::max(rule, 1)), HorizontalLine);
      under.link.resize(under.text.size(), NoLink);
      emit(under);
    }
  }
}

bool IsListItem(std::string_view line) {
  return line.starts_with("- ");
}
bool IsFence(std::string_view line) {
  return line.starts_with("```");
}
bool IsIndentedCode(std::string_view line) {
  return line.starts_with("    ");
}
bool IsTableRow(std::string_view line) {
  return line.starts_with("|");
}

void Layout::body(const std::vector<std::string>& source) {
  for (std::size_t i = 0; i < source.size();) {
    std::string_view line = source[i];
    if (line.empty()) {
      blank();
      ++i;
    } else if (IsFence(line)) {
      // What follows the first blank of the opening fence is shown as a caption above the code.
      const std::size_t blank = line.find(' ');
      if (blank != std::string_view::npos) {
        Styled name;
        name.append("  " + std::string(line.substr(blank + 1)) + ":");
        emit(name);
      }
      // Code is neither styled nor wrapped, so its marks and columns stay. A fence that is never
      // closed runs to the end of the topic.
      for (++i; i < source.size() && !IsFence(source[i]); ++i) {
        Styled code;
        code.append("    " + source[i]);
        emit(code);
      }
      ++i;
    } else if (IsTableRow(line)) {
      std::vector<std::string_view> rows;
      for (; i < source.size() && IsTableRow(source[i]); ++i) rows.push_back(source[i]);
      table(rows);
    } else if (IsIndentedCode(line)) {
      Styled code;
      code.append(line);
      emit(code);
      ++i;
    } else {
      // A paragraph, or a list item with its continuation lines.
      const bool item = IsListItem(line);
      std::string text(item ? line.substr(2) : line);
      for (++i; i < source.size(); ++i) {
        std::string_view next = source[i];
        // An item goes on only with lines indented by two blanks or more, even four, which would
        // end a paragraph as code.
        if (next.empty() || IsListItem(next) || IsFence(next) || IsTableRow(next) ||
            (IsIndentedCode(next) && !item) || (item && !next.starts_with("  "))) {
          break;
        }
        text += " ";
        text += next.substr(next.find_first_not_of(' '));
      }
      Styled styled;
      if (item) styled.append("- ");
      // Styled only after the lines are joined, so that a link or code broken over two source
      // lines is still recognized.
      styled.append(styledInline(text));
      wrapped(styled, 0, item ? 2 : 0);
    }
  }
}

// Links to the topics after `from` whose level lies in [minLevel, maxLevel], up to the first
// topic above minLevel.
void Layout::links(std::size_t from, int minLevel, int maxLevel) {
  const std::vector<HelpTopic>& topics = document_.topics();
  // For a topic of level 2 both limits are 3: topics of level 4 are passed over, and the next one
  // of level 2 or 1 ends the list.
  for (std::size_t t = from + 1; t < topics.size() && topics[t].level >= minLevel; ++t) {
    if (topics[t].level > maxLevel) continue;
    Styled line;
    // Two more blanks for each level: levels 1, 2 and 3 in the contents are indented by 2, 4 and
    // 6.
    line.append(std::string(static_cast<std::size_t>(2 * (topics[t].level - minLevel) + 2), ' '));
    line.text += Pointer;
    line.link.push_back(NoLink);
    line.append(" ");
    line.append(topics[t].title, static_cast<int>(t));
    emit(line);
  }
}

void Layout::topic(std::size_t index) {
  // Throws std::out_of_range for an index that is no topic.
  const HelpTopic& topic = document_.topics().at(index);
  Styled title;
  title.append(topic.title);
  emit(title);
  Styled rule;
  rule.text.assign(std::min(title.text.size(), static_cast<std::size_t>(width_)), DoubleLine);
  rule.link.assign(rule.text.size(), NoLink);
  emit(rule);
  blank();
  body(topic.source);
  blank();
  if (index == 0) {
    // No level is below 1, so the contents run through all later topics and list those of levels 1
    // to 3.
    links(index, 1, 3);
  } else {
    links(index, topic.level + 1, topic.level + 1);
  }
  while (!page_.lines.empty() && page_.lines.back().empty()) page_.lines.pop_back();
}

}  // namespace

HelpPage LayOut(const HelpDocument& document, std::size_t topic, int width) {
  // With at least 20 columns, the indents of up to 6 used for wrapping always leave room for text.
  Layout layout(document, std::max(width, 20));
  layout.topic(topic);
  return layout.take();
}

}  // namespace varnel::reference

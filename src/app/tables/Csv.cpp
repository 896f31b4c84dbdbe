/*
 * Reads CSV text in a single pass over a byte position, moving line and column along with it so
 * that fields and errors can name their place. Parse checks the text for valid UTF-8 before it
 * splits anything, then reads a field and looks at what stopped it: a comma continues the record,
 * anything else ends it. The first error ends the parse, and the records gathered so far are
 * dropped.
 */
#include "app/tables/Csv.h"

#include <optional>

#include "config/Utf8.h"

namespace mergefort {

namespace {

class CsvParser {
 public:
  explicit CsvParser(std::string_view text) : text_(text) {}

  std::variant<std::vector<CsvRecord>, CsvError> Parse() {
    // Sets pos_ directly instead of calling Advance, so the mark takes up no column and the first
    // character is still at column 1.
    if (text_.starts_with("\xEF\xBB\xBF"))
      pos_ = 3;
    if (const auto bad = FindInvalidUtf8(text_.substr(pos_))) {
      // The offset counts from the text after the mark, so pos_ is added back. Seek walks there to
      // work out the line and column of the bad byte.
      Seek(pos_ + *bad);
      return CsvError{line_, column_, "the text is not valid UTF-8"};
    }
    std::vector<CsvRecord> records;
    while (pos_ < text_.size()) {
      // Tested only at the start of a record: an empty line is skipped, but a line holding a
      // single space becomes a record with one field.
      if (AtLineBreak()) {
        SkipLineBreak();
        continue;
      }
      CsvRecord record{{}, line_, 0};
      for (;;) {
        CsvField field{{}, line_, column_};
        if (Peek() == '"') {
          if (auto error = ReadQuoted(field.text))
            return *error;
        } else if (auto error = ReadPlain(field.text)) {
          return *error;
        }
        record.fields.push_back(std::move(field));
        if (pos_ < text_.size() && Peek() == ',') {
          Advance();
          continue;
        }
        break;
      }
      // Must be taken before SkipLineBreak, which sets the column back to 1.
      record.endColumn = column_;
      records.push_back(std::move(record));
      if (pos_ < text_.size())
        SkipLineBreak();
    }
    return records;
  }

 private:
  char Peek() const { return text_[pos_]; }
  bool AtLineBreak() const { return Peek() == '\n' || Peek() == '\r'; }
  void Advance() {
    // UTF-8 continuation bytes (10xxxxxx) leave the column alone, so a two-byte character such as
    // é counts as one column.
    if ((static_cast<unsigned char>(text_[pos_]) & 0xC0) != 0x80)
      ++column_;
    ++pos_;
  }
  // CR followed by LF is one break; a CR or an LF alone is one too.
  void SkipLineBreak() {
    if (Peek() == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
      ++pos_;
    ++pos_;
    ++line_;
    column_ = 1;
  }
  // Moves to byte `target`, keeping line and column right.
  void Seek(size_t target) {
    while (pos_ < target) {
      if (AtLineBreak())
        SkipLineBreak();
      else
        Advance();
    }
  }

  // Leaves the comma or line break unread for Parse to judge. An empty field is valid, as between
  // the commas of a,,b.
  std::optional<CsvError> ReadPlain(std::string& out) {
    const size_t start = pos_;
    while (pos_ < text_.size() && Peek() != ',' && !AtLineBreak()) {
      if (Peek() == '"')
        return CsvError{line_, column_, "a quote inside an unquoted field (quote the whole field)"};
      Advance();
    }
    out.assign(text_.substr(start, pos_ - start));
    return std::nullopt;
  }

  // Starts on the opening quote and keeps its position, because a missing end is noticed only at
  // the end of the text. A doubled quote gives one: "a""b" is read as a"b.
  std::optional<CsvError> ReadQuoted(std::string& out) {
    const int openLine = line_, openColumn = column_;
    Advance();
    for (;;) {
      if (pos_ >= text_.size())
        return CsvError{openLine, openColumn, "unterminated quoted field"};
      if (Peek() == '"') {
        Advance();
        if (pos_ < text_.size() && Peek() == '"') {
          out += '"';
          Advance();
          continue;
        }
        if (pos_ < text_.size() && Peek() != ',' && !AtLineBreak())
          return CsvError{line_, column_, "text after the closing quote of a field"};
        return std::nullopt;
      }
      if (AtLineBreak()) {
        // A line break inside quotes is part of the value, stored as LF.
        out += '\n';
        SkipLineBreak();
        continue;
      }
      out += Peek();
      Advance();
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
};

}  // namespace

std::variant<std::vector<CsvRecord>, CsvError> ParseCsv(std::string_view text) {
  return CsvParser(text).Parse();
}

}  // namespace mergefort

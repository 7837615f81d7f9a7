// CSV as spreadsheets write it: quoted fields, CRLF, the byte order mark, the formula guard, and
// the line a fault is on.
#include "core/util/Csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Keeps only the fields so cases can compare them directly; the records' line numbers are checked
// on their own.
Rows fieldsOf(const std::vector<CsvRecord>& records) {
    Rows rows;
    for (const CsvRecord& r : records)
        rows.push_back(r.fields);
    return rows;
}

TEST(ReadCsv, Records) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"plain, LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CRLF, no final break", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"byte order mark", "\xEF\xBB\xBFmac,ip\r\n1,2\r\n", {{"mac", "ip"}, {"1", "2"}}, {1, 2}},
        {"quoted comma, quote and line break",
         "\"a,b\",\"say \"\"hi\"\"\",\"x\r\ny\"\nz\n",
         {{"a,b", "say \"hi\"", "x\r\ny"}, {"z"}},
         {1, 3}},
        {"empty fields and lines", "a,,\n\n\r\n,b\n", {{"a", "", ""}, {"", "b"}}, {1, 4}},
        {"formula guard taken off", "'=1+2,'-x,'abc,''=y\n", {{"=1+2", "-x", "'abc", "'=y"}}, {1}},
        {"CR inside a field stays", "a\rb,c\n", {{"a\rb", "c"}}, {1}},
        {"UTF-8 kept", "\xE5\x90\x8D,\"\xE5\x89\x8D\"\n", {{"\xE5\x90\x8D", "\xE5\x89\x8D"}}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<CsvRecord> records;
        EXPECT_TRUE(readCsv(c.text, records).ok()) << c.name;
        EXPECT_EQ(fieldsOf(records), c.rows) << c.name;
        std::vector<int> lines;
        for (const CsvRecord& r : records)
            lines.push_back(r.line);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(ReadCsv, FaultsNameTheirLine) {
    struct Case {
        std::string text;
        CsvError::Kind kind;
        int line;
    };
    const Case cases[] = {
        {"a,b\n\"open,c\nd\n", CsvError::Kind::UnclosedQuote, 2},
        {"a\nb\n\"x\"y,z\n", CsvError::Kind::TextAfterQuote, 3},
        {"\"two\nlines\" x\n", CsvError::Kind::TextAfterQuote, 2},
    };
    for (const Case& c : cases) {
        std::vector<CsvRecord> records;
        const CsvError e = readCsv(c.text, records);
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
    }
}

// csvField quotes text holding a comma, a quote, a line break or an edge blank, and doubles inner
// quotes. It puts an apostrophe before text starting with =, +, -, @ or an apostrophe. Each text
// is then written with csvLine and read back with readCsv, which must return it unchanged, so the
// guard added and the guard removed stay inverse.
TEST(CsvField, QuotesGuardsAndReadsBack) {
    struct Case {
        std::string text;
        std::string field;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {" padded ", "\" padded \""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"----", "'----"},
        {"'=x", "''=x"},
        {"'plain", "''plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvField(c.text), c.field) << c.text;
        std::vector<CsvRecord> records;
        ASSERT_TRUE(readCsv(csvLine({c.text, "end"}), records).ok()) << c.text;
        // Exactly one record is required, so a quoted line break must not split the line into two
        // records.
        ASSERT_EQ(records.size(), 1u) << c.text;
        EXPECT_EQ(records[0].fields, (std::vector<std::string>{c.text, "end"})) << c.text;
    }
}

} // namespace
} // namespace orvex

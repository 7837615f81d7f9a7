// Checks the two language modules as built: complete, parallel, well-formed, and in step with the code
// that takes its words from them.
#include "core/commands/CommandIds.h"
#include "core/protocol/ReplyWait.h"
#include "core/settings/EnvironmentSettings.h"
#include "core/util/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orvex {
namespace {

// A module file as written: its parsed table, whether every line parsed, and its keys in file order
// (duplicates kept, since the table itself silently keeps only the last of them).
struct Module {
    std::string path;
    bool readable = false;
    bool wellFormed = false;
    StringTable table;
    // Read straight from the file's lines rather than from the table, so a key written twice still
    // appears twice here.
    std::vector<std::string> keys;
};

// The whole file is read in binary, so CR bytes reach parse unchanged. An unreadable file is still
// parsed as empty text, leaving a defined Module whose readable flag the first test asserts.
Module loadModule(const std::string& fileName) {
    Module m;
    m.path = std::string(ORVEX_LANG_DIR) + "/" + fileName;
    std::ifstream in(m.path, std::ios::binary);
    m.readable = in.is_open();
    std::ostringstream ss;
    if (m.readable)
        ss << in.rdbuf();
    const std::string content = ss.str();
    m.wellFormed = m.table.parse(content);
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) {
        // Blank lines, '#' lines and a lone "\r" (an empty CRLF line) carry no key. On other lines
        // the key is everything before the first tab, or the whole line if it has no tab.
        if (line.empty() || line[0] == '#' || line == "\r")
            continue;
        m.keys.push_back(line.substr(0, line.find('\t')));
    }
    return m;
}

// Function-local statics load each module once per test process and share it across every test
// that calls these.
const Module& japanese() {
    static const Module m = loadModule("orvexlangjp.lng");
    return m;
}

const Module& english() {
    static const Module m = loadModule("orvexlangen.lng");
    return m;
}

// Decodes UTF-8; false on any malformed or overlong sequence.
bool decodeUtf8(const std::string& s, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The length comes from the lead byte's high bits: 0xxxxxxx gives 1, 110xxxxx gives 2,
        // 1110xxxx gives 3, 11110xxx gives 4. Stray continuation bytes and 0xF8 and above give 0,
        // which is refused, as is a sequence cut off by the end of the text.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size())
            return false;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 0x2)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by sequence length to reject overlong forms: C0 80 decodes to 0, below the
        // two-byte minimum 0x80, so it fails. Surrogates and values above 0x10FFFF fail too.
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return true;
}

// Characters that only a Japanese text has: CJK punctuation, kana (half-width included), ideographs,
// full-width forms, and the reference mark the messages begin with.
bool isJapaneseCharacter(char32_t c) {
    // 0x3000–0x30FF spans CJK punctuation, hiragana and katakana. 0xFF00–0xFFEF holds the
    // full-width and half-width forms such as the half-width kana the Japanese module uses.
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || c == 0x203B;
}

// The conversions of a text as formatText reads them: the ones taken in order, and the positional ones.
struct Placeholders {
    // Kept in text order because these consume arguments in order; positional ones sit in a
    // multiset because a translation may move them while keeping their count.
    std::vector<std::string> sequential;
    std::multiset<std::string> positional;
};

Placeholders placeholdersOf(const std::string& text) {
    Placeholders p;
    // Stops one short of the end, so a trailing lone '%' counts as nothing. "%%" is stepped over
    // as a literal percent.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        const char c = text[i + 1];
        if (c == '%') {
            ++i;
        } else if (c >= '1' && c <= '9') {
            p.positional.insert(text.substr(i, 2));
            ++i;
        } else if (c == 'd' || c == 'x' || c == 'X' || c == 's') {
            p.sequential.push_back(text.substr(i, 2));
            ++i;
        } else if (c == '0' && i + 3 < text.size() && text[i + 2] >= '1' && text[i + 2] <= '9' &&
                   std::string("dxX").find(text[i + 3]) != std::string::npos) {
            p.sequential.push_back(text.substr(i, 4));
            i += 3;
        }
    }
    return p;
}

std::string joined(const std::vector<std::string>& items) {
    std::string s;
    for (const auto& item : items)
        s += (s.empty() ? "" : ", ") + item;
    return s;
}

// Sorted because std::set_difference needs both ranges in order.
std::vector<std::string> sortedKeys(const StringTable& t) {
    std::vector<std::string> keys;
    for (const auto& [key, text] : t.entries())
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(StringTables, ModulesAreReadableWellFormedWithoutDuplicateKeys) {
    for (const Module* m : {&japanese(), &english()}) {
        SCOPED_TRACE(m->path);
        ASSERT_TRUE(m->readable);
        EXPECT_TRUE(m->wellFormed) << "a line without KEY<tab>TEXT";
        // A lower bound that catches a file that parses but is truncated or the wrong one.
        EXPECT_GT(m->table.size(), 500u);
        std::map<std::string, int> seen;
        std::vector<std::string> duplicates;
        // The count hits 2 exactly once per key, so a key written three times is listed once.
        for (const auto& key : m->keys)
            if (++seen[key] == 2)
                duplicates.push_back(key);
        EXPECT_TRUE(duplicates.empty()) << "keys written twice: " << joined(duplicates);
        std::vector<std::string> badUtf8;
        std::vector<char32_t> cps;
        for (const auto& [key, text] : m->table.entries())
            if (!decodeUtf8(text, cps))
                badUtf8.push_back(key);
        EXPECT_TRUE(badUtf8.empty()) << "texts that are not UTF-8: " << joined(badUtf8);
    }
}

TEST(StringTables, BothLanguagesHaveTheSameKeys) {
    const auto ja = sortedKeys(japanese().table);
    const auto en = sortedKeys(english().table);
    std::vector<std::string> onlyJa, onlyEn;
    std::set_difference(ja.begin(), ja.end(), en.begin(), en.end(), std::back_inserter(onlyJa));
    std::set_difference(en.begin(), en.end(), ja.begin(), ja.end(), std::back_inserter(onlyEn));
    EXPECT_TRUE(onlyJa.empty()) << "missing in English: " << joined(onlyJa);
    EXPECT_TRUE(onlyEn.empty()) << "missing in Japanese: " << joined(onlyEn);
}

TEST(StringTables, EnglishTextsHaveNoJapaneseCharacters) {
    std::vector<std::string> offending;
    std::vector<char32_t> cps;
    for (const auto& [key, text] : english().table.entries()) {
        // Texts that fail to decode are skipped here; the first test already reports them.
        if (decodeUtf8(text, cps) && std::any_of(cps.begin(), cps.end(), isJapaneseCharacter))
            offending.push_back(key + " \"" + text + "\"");
    }
    std::sort(offending.begin(), offending.end());
    EXPECT_TRUE(offending.empty()) << joined(offending);
}

TEST(StringTables, EnglishTextsKeepThePlaceholdersOfTheJapanese) {
    std::vector<std::string> mismatches;
    for (const auto& [key, ja] : japanese().table.entries()) {
        if (!english().table.has(key))
            continue; // reported by the key-set test
        const Placeholders pj = placeholdersOf(ja);
        const Placeholders pe = placeholdersOf(english().table.text(key));
        // Sequential conversions are compared as a vector, so "%d/%s" against "%s/%d" is a
        // mismatch. Positional ones only need equal counts of each.
        if (pj.sequential != pe.sequential || pj.positional != pe.positional)
            mismatches.push_back(key + " [" + joined(pj.sequential) + "] vs [" + joined(pe.sequential) + "]");
    }
    std::sort(mismatches.begin(), mismatches.end());
    EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
}

TEST(StringTables, BuiltInTableIsTheJapaneseModule) {
    // Every key and text of the built-in table must match the parsed Japanese file.
    EXPECT_EQ(StringTable::builtinJapanese().entries(), japanese().table.entries());
}

TEST(StringTables, MenuTextsKeepAcceleratorsAndShortcuts) {
    for (const auto& [key, ja] : japanese().table.entries()) {
        // Only keys beginning with "M" are checked. The presence of '&' must agree between the
        // languages, and the part from the tab on (such as "\tCtrl+F") must be identical.
        if (key.rfind("M", 0) != 0)
            continue;
        SCOPED_TRACE(key);
        const std::string en = english().table.text(key);
        EXPECT_EQ(ja.find('&') != std::string::npos, en.find('&') != std::string::npos);
        const auto tabJa = ja.find('\t');
        const auto tabEn = en.find('\t');
        // ASSERT here stops the case before substr could be called with npos, which would throw.
        ASSERT_EQ(tabJa == std::string::npos, tabEn == std::string::npos);
        if (tabJa != std::string::npos) {
            EXPECT_EQ(ja.substr(tabJa), en.substr(tabEn));
        }
    }
}

TEST(StringTables, CommandPromptsArePromptAndToolTip) {
    // Each of these entries must hold exactly one newline with non-empty text on both sides, in
    // both languages; these are the prompt and the tool tip.
    const int prompts[] = {32772, 32773, 32776, 32778, 32779, 32780, 32781, 32783, 32784, 32785,
                           32786, 32787, 32788, 32789, 32790, 32792, 32795, 32796, 32797, 32798};
    for (const StringTable* t : {&japanese().table, &english().table}) {
        for (int id : prompts) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(t->has(std::to_string(id)));
            // Looked up through the int overload, while has is given the decimal text of the same
            // id.
            const std::string text = t->text(id);
            const auto nl = text.find('\n');
            ASSERT_NE(nl, std::string::npos);
            EXPECT_EQ(text.find('\n', nl + 1), std::string::npos);
            EXPECT_GT(nl, 0u);
            EXPECT_LT(nl + 1, text.size());
        }
    }
}

// Keys that the code builds from its own identifiers must exist in both languages.
TEST(StringTables, KeysTakenByTheCodeExist) {
    std::vector<std::string> keys;
    // Every settings row's label key must exist, along with the menu, numbered and wait-text keys
    // gathered below.
    for (const auto& row : environmentRows())
        keys.emplace_back(row.labelKey);
    for (int id :
         {cmdid::SaveSettings,   cmdid::WriteSettings, cmdid::Print,        cmdid::Exit,           cmdid::Search,
          cmdid::SetIp,          cmdid::LaunchApp,     cmdid::CommSettings, cmdid::FirmwareUpdate, cmdid::ColumnName,
          cmdid::ColumnIp,       cmdid::ColumnPort,    cmdid::ColumnModel,  cmdid::ColumnDhcp,     cmdid::ColumnMac,
          cmdid::ColumnFirmware, cmdid::ColumnState,   cmdid::ColumnStatus, cmdid::ViewToolBar,    cmdid::ViewStatusBar,
          cmdid::ClearList,      cmdid::Environment,   cmdid::PcAddress,    cmdid::About,          cmdid::Manual})
        keys.push_back("M128." + std::to_string(id));
    for (int n = 0; n <= 5; ++n)
        keys.push_back("M128.P" + std::to_string(n));
    for (int id : {cmdid::ConverterCom1, cmdid::ConverterCom2})
        keys.push_back("M157." + std::to_string(id));
    for (int n = 10000; n <= 10008; ++n)
        keys.push_back(std::to_string(n));
    for (int n = 61857; n <= 61870; ++n)
        keys.push_back(std::to_string(n));
    // The status text of the reply wait of every letter.
    for (int letter = 0; letter < 256; ++letter)
        keys.push_back(waitTextKey(static_cast<std::uint8_t>(letter)));
    for (const StringTable* t : {&japanese().table, &english().table})
        for (const auto& key : keys)
            EXPECT_TRUE(t->has(key)) << key;
    // These messages are formatted with an argument, so each must contain "%1" in both languages.
    for (int n = 61857; n <= 61870; ++n)
        for (const StringTable* t : {&japanese().table, &english().table})
            EXPECT_NE(t->text(n).find("%1"), std::string::npos) << n;
}

TEST(StringTables, SpotChecks) {
    struct Case {
        const Module& module;
        const char* key;
        const char* text;
        bool whole; // false: the text is a part of the entry
    };
    const Case cases[] = {
        {japanese(), "10103", "リストからユニットを指定してください。", true},
        {japanese(), "61220", "IPｱﾄﾞﾚｽ範囲ｴﾗｰ : 0.0.0.0、*.*.*.0、*.*.*.255､255.*.*.*以外の値を設定してください。",
         true},
        {japanese(), "57345", "ﾚﾃﾞｨ", true},
        {english(), "57345", "Ready", true},
        {japanese(), "M128.32779", "ブロードキャスト検索(&S)\tCtrl+F", true},
        {english(), "M128.32779", "\tCtrl+F", false},
        {japanese(), "M128.P3.0", "項目バー(&I)", true},
        {japanese(), "10109", "IPアドレスが更新されました。\n検索を実行して", false},
        {japanese(), "10119", "エラーコード：0x%02X(H)", false},
        {japanese(), "11013", "MRシリーズ", true},
        {english(), "11013", "MR series", true},
        {japanese(), "D142.2", "ｷｬﾝｾﾙ", true},
        {japanese(), "D130.2", "キャンセル", true},
        {english(), "D142.2", "Cancel", true},
        {english(), "D142.1", "Update", true},
        {english(), "D140.1051", "Default", true},
        {japanese(), "D140.1020.0", "Japanese", true},
        {english(), "D140.1020.1", "English", true},
        {japanese(), "D140.com2", "(COM2)", true},
        {japanese(), "61858", "%1 が見つかりませんでした。", true},
        {english(), "11001", "QM-Y NC8", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module.path + " " + c.key);
        ASSERT_TRUE(c.module.table.has(c.key));
        const std::string text = c.module.table.text(c.key);
        if (c.whole)
            EXPECT_EQ(text, c.text);
        else
            EXPECT_NE(text.find(c.text), std::string::npos) << text;
    }
    // Ties the table texts to formatText: the stored Japanese entry with four digits must render
    // exactly this version string.
    EXPECT_EQ(formatText(japanese().table.text(61257), {1, 7, 4, 0}), "Ver 1.740");
    EXPECT_EQ(formatText(english().table.text(10119), {0xFF}), "An undefined error occurred.\nError code: 0xFF(H)");
}

} // namespace
} // namespace orvex

// orvex-cli settings write's dialogs: the JSON file's fields over the record, refusals shown and
// ending the command like Cancel.
#include "CliCommsetDialogs.h"
#include "FakeServices.h"

#include "core/units/UnitRecord.h"
#include "core/util/StringTable.h"

#include <gtest/gtest.h>

namespace orvex::cli {
namespace {

// Builds the record that every edit starts from. Only the model code, MAC address and firmware
// version are set; every other field stays as a default-constructed CommSettings has it.
CommSettings cassette() {
    CommSettings s;
    s.modelCode = '%';
    s.macAddress = {0x02, 0x00, 0x00, 0x00, 0x71, 0x01};
    s.firmwareVersion = {0x01, 0x02};
    return s;
}

TEST(CliCommsetDialogs, TheFilesFieldsAreLaidOverTheRecord) {
    test::RecordingMessages messages;
    // The JSON given at construction is what editSettings lays over the record. Its keys are
    // CommSettings field names.
    CliCommsetDialogs dialogs(StringTable::builtinJapanese(), messages,
                              nlohmann::json{{"serverPort", 9300}, {"ipAddress", "10.0.0.7"}});
    const CommSettings read = cassette();
    // One record is passed as both settings arguments, so the expected value is that record with
    // only the two JSON fields changed.
    const CommsetDialogResult r = dialogs.editSettings(143, read, read);
    EXPECT_TRUE(r.ok);
    CommSettings expected = read;
    expected.serverPort = 9300;
    expected.ipAddress = 0x0A000007;
    EXPECT_EQ(r.settings, expected);
    EXPECT_TRUE(messages.shown.empty());
    // A single editSettings call is expected to count exactly one opening.
    EXPECT_EQ(dialogs.opened(), 1);
}

TEST(CliCommsetDialogs, ARefusedFieldIsShownAndEndsLikeCancel) {
    // Three refusals are tried: a port of 70000, which does not fit in 16 bits; a misspelt key;
    // and a MAC address, which the file may not change.
    for (const nlohmann::json& changes : {nlohmann::json{{"serverPort", 70000}}, nlohmann::json{{"serverPrt", 1}},
                                          nlohmann::json{{"macAddress", "02:00:00:00:71:02"}}}) {
        test::RecordingMessages messages;
        CliCommsetDialogs dialogs(StringTable::builtinJapanese(), messages, changes);
        CommSettings read = cassette();
        // dialogDone starts at 0 so the test can see that the refusal sets it to 1.
        read.dialogDone = 0;
        const CommsetDialogResult r = dialogs.editSettings(143, read, read);
        EXPECT_FALSE(r.ok) << changes.dump();
        EXPECT_EQ(r.settings.dialogDone, 1) << changes.dump();
        EXPECT_EQ(r.settings.serverPort, read.serverPort);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Warning);
        // Each changes object holds one key, so begin().key() is the refused field, and the
        // warning must quote it.
        EXPECT_NE(messages.shown[0].text.find(changes.begin().key()), std::string::npos) << messages.shown[0].text;
    }
}

TEST(CliCommsetDialogs, TheCassettesFormChecksRefuseAsTheDialogDoes) {
    struct Case {
        nlohmann::json changes;
        int message;
    } cases[] = {
        {{{"serverPort", 9090}}, 61270},
        {{{"serverPort", 80}}, 61212},
        {{{"peerAddress", "10.0.0.0"}}, 61220},
        {{{"protocolFlags", 0x80}, {"connectionFlags", 1}, {"peerPort", 0}}, 61214},
        // The option dialog's check on the option settings.
        {{{"optResponseTimeout", 5}}, 61240},
        {{{"infoAreaStart", 2999}}, 61261},
    };
    for (const Case& c : cases) {
        test::RecordingMessages messages;
        CliCommsetDialogs dialogs(StringTable::builtinJapanese(), messages, c.changes);
        const CommSettings read = cassette();
        const CommsetDialogResult r = dialogs.editSettings(143, read, read);
        EXPECT_FALSE(r.ok) << c.changes.dump();
        // numbers() lists every message number shown, so this expects exactly one message, and it
        // must be the case's number.
        EXPECT_EQ(messages.numbers(), std::vector<int>{c.message}) << c.changes.dump();
    }
    // General-purpose UDP takes destination port 0.
    test::RecordingMessages messages;
    CliCommsetDialogs dialogs(StringTable::builtinJapanese(), messages,
                              nlohmann::json{{"protocolFlags", 0x81}, {"peerPort", 0}});
    const CommSettings read = cassette();
    // Model code 160 is used here instead of 143. With protocolFlags 0x81, a zero peer port is
    // accepted, whereas 0x80 with connectionFlags 1 was refused above.
    EXPECT_TRUE(dialogs.editSettings(160, read, read).ok);
}

} // namespace
} // namespace orvex::cli

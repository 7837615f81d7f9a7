/*
 * Works out which parts of the cassette option dialog a record enables, fills the dialog's four
 * number boxes from the record or from defaults, checks and takes them back, builds the three
 * range labels, and copies the option block between records. hasCassetteOptions decides both
 * whether the record's values or the defaults open the dialog and whether the unit table may be
 * used. The dialog opens with cassetteOptionFormOf, checks with checkCassetteOptionForm on OK, and
 * only then hands the form to takeCassetteOptionForm.
 */
#include "core/commset/CassetteOptions.h"

#include "core/commset/CommSettings.h"
#include "core/commset/NumberBox.h"

namespace orvex {

namespace {
constexpr std::uint32_t kNoOptions = 0xFFFF; // what a unit without option settings reports

bool outside(std::uint32_t v, std::uint32_t low, std::uint32_t high) {
    return v < low || v > high;
}

// A box's control and the form text it holds; kBoxes sets the order of the number check, so the
// first box without a number gets the focus.
struct OptionBox {
    int controlId;
    std::string CassetteOptionForm::*text;
};
const OptionBox kBoxes[] = {
    {optiondlg::ResponseTimeout, &CassetteOptionForm::responseTimeout},
    {optiondlg::EndWait, &CassetteOptionForm::endWaitTime},
    {optiondlg::InfoArea, &CassetteOptionForm::infoAreaStart},
    {optiondlg::CheckWords, &CassetteOptionForm::checkAreaWords},
};

std::int64_t arg(std::uint32_t v) {
    return static_cast<std::int64_t>(v);
}
} // namespace

CassetteOptionModes cassetteOptionModes(const CommSettings& settings) {
    const int pf = settings.protocolFlags;
    CassetteOptionModes m;
    // Only UDP general (0x81), UDP PC link (0x83) and TCP general (0x01) count as general; TCP
    // with bits 0-1 at 3 (0x03) does not.
    m.general = pf == 0x01 || pf == 0x81 || pf == 0x83;
    m.udp = (pf & 0x80) != 0;
    m.computerLink = (pf & 0x01) == 0;
    m.client = (settings.connectionFlags & 0x01) != 0;
    // Example: 0x00 and 0x80 leave the timeout editable, while 0x01, 0x03, 0x81 and 0x83 lock it;
    // 0x82 stays editable because its bit 0 is clear.
    m.responseTimeoutEditable = !(pf == 0x81 || pf == 0x83 || (!m.udp && (pf & 0x01) != 0));
    // TCP with bit 0 set never gets the table; computer-link mode needs client mode on either
    // protocol.
    m.unitTableAvailable =
        hasCassetteOptions(settings) &&
        ((m.udp && !m.computerLink) || (m.udp && m.computerLink && m.client) || (!m.udp && m.computerLink && m.client));
    m.netCheckAvailable = !m.general && m.client;
    m.connCheckAvailable = !m.general && !m.client;
    return m;
}

bool hasCassetteOptions(const CommSettings& settings) {
    return settings.optEndWaitTime != 0 && settings.optEndWaitTime != kNoOptions;
}

CassetteOptionForm cassetteOptionFormOf(const CommSettings& settings) {
    if (!hasCassetteOptions(settings))
        return {"5000", "40", "10000", "10"};
    return {std::to_string(settings.optResponseTimeout), std::to_string(settings.optEndWaitTime),
            std::to_string(settings.infoAreaStart), std::to_string(settings.checkAreaWords)};
}

std::optional<SettingsCheckFailure> checkCassetteOptionForm(const CassetteOptionForm& form) {
    // Every box is checked for a number before any range, so an empty fourth box is reported ahead
    // of an out-of-range first one; the check-area size gets no range check here.
    for (const OptionBox& box : kBoxes)
        if (!numberBoxValue(form.*box.text))
            return SettingsCheckFailure{kNotNumberMessage, box.controlId, {}};
    if (outside(*numberBoxValue(form.responseTimeout), 10, 60000))
        return SettingsCheckFailure{optionmsg::ResponseTimeoutRange, optiondlg::ResponseTimeout, {}};
    if (outside(*numberBoxValue(form.endWaitTime), 10, 60000))
        return SettingsCheckFailure{optionmsg::EndWaitRange, optiondlg::EndWait, {}};
    if (outside(*numberBoxValue(form.infoAreaStart), 3000, 12000))
        return SettingsCheckFailure{optionmsg::InfoAreaRange, optiondlg::InfoArea, {}};
    return std::nullopt;
}

void takeCassetteOptionForm(const CassetteOptionForm& form, CommSettings& settings) {
    // value_or keeps the record's value for a box that holds no number, so a form that skipped its
    // check leaves that field unchanged.
    settings.optResponseTimeout = numberBoxValue(form.responseTimeout).value_or(settings.optResponseTimeout);
    settings.optEndWaitTime = numberBoxValue(form.endWaitTime).value_or(settings.optEndWaitTime);
    settings.infoAreaStart = numberBoxValue(form.infoAreaStart).value_or(settings.infoAreaStart);
    settings.checkAreaWords = numberBoxValue(form.checkAreaWords).value_or(settings.checkAreaWords);
}

std::array<AreaLabel, 3> cassetteAreaLabels(std::optional<std::uint32_t> infoAreaStart,
                                            std::optional<std::uint32_t> checkAreaWords) {
    const AreaLabel unknown{optionmsg::UnknownArea, {}};
    // Without a start from 3000 to 12000 no area can be placed, so all three labels read unknown.
    if (!infoAreaStart || outside(*infoAreaStart, 3000, 12000))
        return {unknown, unknown, unknown};
    const std::uint32_t start = *infoAreaStart;
    // Example: start 10000 and 10 words give notify 10000-10009, connection check 10010-10019 and
    // network check 10000-10009; the network check label reuses the first ten words.
    const AreaLabel first10{optionmsg::CheckArea, {arg(start), arg(start + 9)}};
    AreaLabel conn = unknown;
    if (checkAreaWords && !outside(*checkAreaWords, 10, 200))
        conn = {optionmsg::CheckArea, {arg(start + 10), arg(start + *checkAreaWords + 9)}};
    return {AreaLabel{optionmsg::NotifyArea, {arg(start), arg(start + 9)}}, conn, first10};
}

void copyCassetteOptionFields(const CommSettings& from, CommSettings& to) {
    to.optEndWaitTime = from.optEndWaitTime;
    to.optResponseTimeout = from.optResponseTimeout;
    to.optEndCodeLink = from.optEndCodeLink;
    to.optEndCodeGeneral = from.optEndCodeGeneral;
    to.infoAreaStart = from.infoAreaStart;
    to.netInfoNotify = from.netInfoNotify;
    to.connInfoCheck = from.connInfoCheck;
    to.checkAreaWords = from.checkAreaWords;
    to.netInfoCheck = from.netInfoCheck;
    to.useUnitTable = from.useUnitTable;
    to.unitAddress = from.unitAddress;
    to.unitEnabledBits = from.unitEnabledBits;
    to.unitEeBits = from.unitEeBits;
    to.telnetEnabled = from.telnetEnabled;
    to.unitPort = from.unitPort;
}

} // namespace orvex

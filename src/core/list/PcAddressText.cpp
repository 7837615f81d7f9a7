#include "core/list/PcAddressText.h"

#include "core/settings/Language.h"
#include "core/settings/SettingsKeys.h"
#include "core/util/TextFunctions.h"

namespace orvex {

std::string pcAddressText(const SettingsStore& store, const std::vector<std::uint32_t>& addresses, int languageIndex) {
    int k = keys::OwnIPCur.read(store);
    std::string address = "--.--.--.--";
    if (k >= 0 && static_cast<std::size_t>(k) < addresses.size())
        address = ipToText(addresses[static_cast<std::size_t>(k)]);
    // The prefix follows the language index, not the text table, as in every language module.
    std::string text = languageIndex == kLanguageEnglish ? "Computer : " : "コンピュータ : ";
    text += address;
    if (keys::UseCheckFlg.read(store) == 1)
        text += std::string(59, ' ') + "UnicastMode";
    return text;
}

} // namespace orvex

#pragma once
#include "core/settings/SettingsStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

// The text of status-bar pane 105 (the PC address): "コンピュータ : " (or "Computer : " with the English language
// active), then the PC address at position "SetOwnIP"/"OwnIPCur" of `addresses` ("--.--.--.--"
// when there is none there), then 59 blanks and "UnicastMode" while "Enviroment"/"use_checkflg" is 1.
std::string pcAddressText(const SettingsStore& store, const std::vector<std::uint32_t>& addresses, int languageIndex);

} // namespace orvex

#pragma once
#include "core/commands/CommandResult.h"
#include "core/commands/Services.h"

#include <cstdint>
#include <span>

namespace orvex {

// One exchange of a unit command over a fresh link: sends the request to `destination`, runs the
// single-reply wait of the command letter (which reports the outcome), closes the link.
CommandResult exchangeWithUnit(const Services& services, std::uint32_t destination,
                               std::span<const std::uint8_t> request, std::uint8_t letter);

} // namespace orvex

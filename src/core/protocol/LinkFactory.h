#pragma once
#include "core/protocol/DatagramLink.h"

#include <memory>

namespace orvex {

// Makes a fresh link for each exchange.
class LinkFactory {
public:
    virtual ~LinkFactory() = default;
    virtual std::unique_ptr<DatagramLink> create() = 0;
};

} // namespace orvex

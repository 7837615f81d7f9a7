/*
 * Keeps references to the settings, messages and texts it is given and hands them to each UdpLink
 * it creates. These objects must outlive the factory and every link made.
 */
#pragma once
#include "core/protocol/LinkFactory.h"

#include <memory>

namespace orvex {

class Messages;
class SettingsStore;
class StringTable;

// Makes a fresh UdpLink for each exchange.
class UdpLinkFactory : public LinkFactory {
public:
    UdpLinkFactory(const SettingsStore& settings, Messages& messages, const StringTable& texts)
        : m_settings(settings), m_messages(messages), m_texts(texts) {}
    std::unique_ptr<DatagramLink> create() override;

private:
    const SettingsStore& m_settings;
    Messages& m_messages;
    const StringTable& m_texts;
};

} // namespace orvex

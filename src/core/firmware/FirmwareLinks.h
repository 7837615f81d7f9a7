#pragma once
#include "core/firmware/FtpSession.h"
#include "core/protocol/DatagramLink.h"

#include <memory>

namespace orvex {

class Messages;
class SettingsStore;

// Makes the transports of one firmware update: the FTP session of the FTP families, and the
// datagram loader's own link. The loader's link lives on the loader's worker thread, so it reads
// the settings and reports to the messages it is given here (the worker's own copies), never the
// application's.
class FirmwareLinks {
public:
    virtual ~FirmwareLinks() = default;
    virtual std::unique_ptr<FtpSession> createFtpSession() = 0;
    virtual std::unique_ptr<DatagramLink> createLoaderLink(const SettingsStore& settings, Messages& messages) = 0;
};

} // namespace orvex

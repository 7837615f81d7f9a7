/*
 * Fakes for the firmware transports that record each request into logs owned by FakeFirmwareLinks.
 * A ScriptedFtpSession shares the factory's FtpLog and answers with the connect and put statuses
 * copied when it was created. A successful put with a progress callback reports half the file and
 * then all of it. The unnamed PeerLink passes each sent request to the owner's loaderPeer and
 * queues the answer. The owner's loaderReceiveErrors counter decides whether a receive fails.
 */
#include "FakeFirmwareLinks.h"

#include "core/settings/SettingsKeys.h"
#include "core/util/Messages.h"

#include <algorithm>
#include <filesystem>

namespace orvex::test {

namespace {

class PeerLink : public DatagramLink {
public:
    PeerLink(FakeFirmwareLinks& owner, Messages& messages) : m_owner(owner), m_messages(messages) {}

    bool send(std::uint32_t destination, std::uint16_t, const std::uint8_t* data, std::size_t length) override {
        FakeFirmwareLinks::Bytes request(data, data + length);
        m_owner.loader.sent.push_back({destination, request});
        // The answer is queued at once, so the next receive returns it without any wait.
        if (auto answer = m_owner.loaderPeer(request))
            m_pending.push_back(std::move(*answer));
        return true;
    }
    int receive(std::uint8_t* buffer, std::size_t capacity) override {
        // The counter belongs to the owner, so failures are used up across every loader link it
        // made.
        if (m_owner.loaderReceiveErrors > 0) {
            --m_owner.loaderReceiveErrors;
            // A failed receive is reported as message 10102 and also returns -1.
            m_messages.show({10102, "receive failed", MsgIcon::Warning, MsgButtons::Ok});
            return -1;
        }
        if (m_pending.empty())
            return 0;
        const FakeFirmwareLinks::Bytes answer = std::move(m_pending.front());
        m_pending.pop_front();
        // An answer longer than the buffer is cut to `capacity` bytes.
        const std::size_t n = std::min(capacity, answer.size());
        std::copy_n(answer.begin(), n, buffer);
        return static_cast<int>(n);
    }
    bool close() override {
        ++m_owner.loader.closed;
        return true;
    }

private:
    FakeFirmwareLinks& m_owner;
    Messages& m_messages;
    std::deque<FakeFirmwareLinks::Bytes> m_pending;
};

} // namespace

FtpStatus ScriptedFtpSession::ftpConnect(const std::string& ipText, const FtpLogin& login) {
    m_log.connects.push_back({ipText, login});
    // A put succeeds only after a connect whose scripted status was ok; a close resets this.
    m_connected = m_connect.ok;
    return m_connect;
}

FtpStatus ScriptedFtpSession::ftpPutFile(const std::string& localPath) {
    m_log.puts.push_back(localPath);
    if (!m_connected)
        return {false, kFtpNotConnectedMessage, {}, {}};
    if (m_put.ok && m_progress) {
        std::error_code ec;
        // With the error_code overload, a missing file does not throw. For a 1000-byte file,
        // progress reports 500 and then 1000.
        const std::uint64_t size = std::filesystem::file_size(localPath, ec);
        for (std::uint64_t sent : {size / 2, size}) {
            m_log.progress.push_back(sent);
            m_progress(sent, size);
        }
    }
    return m_put;
}

void ScriptedFtpSession::ftpCloseConnection() {
    ++m_log.closes;
    m_connected = false;
}

std::unique_ptr<FtpSession> FakeFirmwareLinks::createFtpSession() {
    ++ftp.sessions;
    // The session gets the statuses by value, so changing ftpConnect or ftpPut later affects only
    // sessions created after the change.
    return std::make_unique<ScriptedFtpSession>(ftp, ftpConnect, ftpPut);
}

std::unique_ptr<DatagramLink> FakeFirmwareLinks::createLoaderLink(const SettingsStore& settings, Messages& messages) {
    // Records the link settings as read at creation time.
    loader.made.push_back({keys::UseCheckFlg.read(settings), keys::IpAddress.read(settings), keys::OwnIP.read(settings),
                           keys::OwnIPCheck.read(settings)});
    return std::make_unique<PeerLink>(*this, messages);
}

std::optional<FakeFirmwareLinks::Bytes> FakeFirmwareLinks::acceptingUnit(const Bytes& request) {
    if (request.size() < 2)
        return std::nullopt;
    // Byte 1 of the reply is the request's byte 1 plus 0x80, wrapping at 8 bits; for example [x,
    // 0x61] gets [0x88, 0xE1, 0x00]. Requests shorter than two bytes get no answer.
    return Bytes{0x88, static_cast<std::uint8_t>(request[1] + 0x80), 0x00};
}

} // namespace orvex::test

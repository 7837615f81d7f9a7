/*
 * Lists the firmware login keys, finds a loader family's password key through the unit family
 * table, and turns the typed FTP login into the one that is sent. readFtpLoginRule reads the four
 * replacement texts from the store, and ftpLoginFor applies them to what the operator typed.
 */
#include "core/firmware/FirmwareAccess.h"

#include "core/units/UnitFamilies.h"

namespace orvex {

std::vector<TextKey> firmwareAccessKeys() {
    using namespace keys::firmware;
    return {FtpDeliveredUser, FtpDeliveredPassword, FtpLoginUser,       FtpLoginPassword,
            FirmwareUser,     FirmwarePassword,     LoaderJdK4Password, LoaderQm9Cnx2Password};
}

const TextKey* loaderPasswordKey(std::uint8_t modelCode) {
    // Only the two loader paths have a password preset; the FTP and refused paths fall through to
    // null.
    switch (unitFamily(modelCode).firmware) {
    case FirmwarePath::LoaderJdK4:
        return &keys::firmware::LoaderJdK4Password;
    case FirmwarePath::LoaderQm9Cnx2:
        return &keys::firmware::LoaderQm9Cnx2Password;
    case FirmwarePath::Ftp:
    case FirmwarePath::Refused:
        break;
    }
    return nullptr;
}

FtpLoginRule readFtpLoginRule(const SettingsStore& settings) {
    using namespace keys::firmware;
    return {FtpDeliveredUser.read(settings), FtpDeliveredPassword.read(settings), FtpLoginUser.read(settings),
            FtpLoginPassword.read(settings)};
}

FtpLogin ftpLoginFor(const std::string& user, const std::string& password, const FtpLoginRule& rule) {
    // An empty delivered text in the store switches its replacement off rather than replacing an
    // empty field.
    const bool userMatches = !rule.deliveredUser.empty() && user == rule.deliveredUser;
    const bool passwordMatches = !rule.deliveredPassword.empty() && password == rule.deliveredPassword;
    // If the typed user equals the delivered user but the password is anything else, the login
    // user is replaced and the typed password passes through unchanged.
    return {userMatches ? rule.loginUser : user, passwordMatches ? rule.loginPassword : password};
}

} // namespace orvex

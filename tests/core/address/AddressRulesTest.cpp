// The address rules, the port check and each family's order of checks.
#include "core/address/AddressRules.h"
#include "core/address/AddressFamilies.h"
#include "core/util/StringTable.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Packs four octets into one value with the first octet in the top byte, the same form the rules
// take.
constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// In each case, 0 means the rule accepts the address, and any other value is the message number
// the rule returns.
struct RuleCase {
    const char* what;
    std::uint32_t address;
    int a, b, c, g; // expected messages of rules A, B, C and G for the address
};

// In these cases, rules A, B and G all refuse 0 and host parts .0 and .255. Rule A also refuses a
// first octet of 255, while B and G do not. Rule C refuses every listed failure, and a first octet
// of 0 as well.
TEST(AddressRules, AddressRulesRefuseTheirRanges) {
    const RuleCase cases[] = {
        {"ordinary", ip(192, 168, 1, 5), 0, 0, 0, 0},
        {"zero", 0, 61220, 61220, 61301, 61222},
        {"host part .0", ip(192, 168, 1, 0), 61220, 61220, 61301, 61222},
        {"host part .255", ip(192, 168, 1, 255), 61220, 61220, 61301, 61222},
        {"first octet 255", ip(255, 1, 1, 1), 61220, 0, 61301, 0},
        {"first octet 0", ip(0, 1, 2, 3), 0, 0, 61301, 0},
        {"1.0.0.1", ip(1, 0, 0, 1), 0, 0, 0, 0},
        {"254.255.255.254", ip(254, 255, 255, 254), 0, 0, 0, 0},
    };
    // Each address is passed through all four rules, so one row records how they differ on the
    // same input.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkRuleA(c.address), c.a);
        EXPECT_EQ(checkRuleB(c.address), c.b);
        EXPECT_EQ(checkRuleC(c.address), c.c);
        EXPECT_EQ(checkRuleG(c.address), c.g);
    }
}

TEST(AddressRules, MaskRules) {
    EXPECT_EQ(checkRuleM(0), 61221);
    EXPECT_EQ(checkRuleM(ip(0, 0, 0, 1)), 0);

    struct KCase {
        std::uint32_t address, mask;
        int expected;
    };
    const KCase cases[] = {
        {ip(10, 1, 1, 1), ip(255, 0, 0, 0), 0},
        {ip(10, 1, 1, 1), ip(254, 255, 255, 255), 61263},
        {ip(127, 1, 1, 1), ip(254, 0, 0, 0), 61263},
        {ip(0, 1, 1, 1), ip(128, 0, 0, 0), 61263}, // octet 0 takes the 1-to-127 row
        {ip(0, 1, 1, 1), ip(255, 0, 0, 0), 0},
        {ip(128, 1, 1, 1), ip(255, 254, 255, 255), 61264},
        {ip(172, 16, 1, 1), ip(255, 0, 0, 0), 61264},
        {ip(191, 1, 1, 1), ip(255, 255, 0, 0), 0},
        {ip(192, 168, 1, 5), ip(255, 255, 0, 0), 61265},
        {ip(192, 168, 1, 5), ip(255, 255, 255, 0), 0},
        {ip(192, 168, 1, 5), ip(255, 255, 255, 1), 0}, // numbers, not prefix lengths
        {ip(255, 1, 1, 1), ip(255, 255, 254, 0), 61265},
        {ip(10, 1, 1, 1), 0, 61263},
    };
    for (const KCase& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(checkRuleK(c.address, c.mask), c.expected);
    }
}

// The accepted range is 1025 to 32767 inclusive, and surrounding spaces are ignored. A number
// outside it, or one too large to hold, gives 61714. Anything that is not plain digits gives
// 61719, including empty or blank text, a sign, an inner space or trailing letters. The value is
// only checked when the text is accepted.
TEST(AddressRules, PortText) {
    struct PortCase {
        const char* text;
        int expected;
        std::uint32_t value;
    };
    const PortRange range{1025, 32767};
    const PortCase cases[] = {
        {"8500", 0, 8500},   {" 8500 ", 0, 8500}, {"1025", 0, 1025},
        {"32767", 0, 32767}, {"1024", 61714, 0},  {"32768", 61714, 0},
        {"80", 61714, 0},    {"0", 61714, 0},     {"99999999999999999999", 61714, 0},
        {"abc", 61719, 0},   {"", 61719, 0},      {"   ", 61719, 0},
        {"-1", 61719, 0},    {"+8500", 61719, 0}, {"85 00", 61719, 0},
        {"8500x", 61719, 0},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint32_t value = 0;
        EXPECT_EQ(checkPortText(c.text, range, &value), c.expected);
        if (c.expected == 0) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// Checks of one family for a unit of the model code.
CheckResult check(std::uint8_t code, std::uint32_t address, std::uint32_t mask, std::uint32_t gateway,
                  std::string port = "8500") {
    // Runs the check list of the code's family over one address, mask, gateway and port text. The
    // default port 8500 passes every range tested.
    return checkAddressInput(addressFamily(code).checks, {address, mask, gateway, std::move(port)});
}

TEST(AddressChecks, FamilyOrderOfChecks) {
    const std::uint32_t goodIp = ip(192, 168, 1, 5), goodMask = ip(255, 255, 255, 0), goodGw = ip(192, 168, 1, 1);
    using F = AddressField;
    struct OrderCase {
        const char* what;
        std::uint8_t code;
        std::uint32_t address, mask, gateway;
        const char* port;
        CheckResult expected;
    };
    const OrderCase cases[] = {
        {"all valid, QM-Y", '%', goodIp, goodMask, goodGw, "", {0, F::None}},
        {"PX5N-A 0.1.2.3", 'X', ip(0, 1, 2, 3), goodMask, goodGw, "", {61301, F::Ip}},
        {"QM-Y 0.1.2.3 passes A", '%', ip(0, 1, 2, 3), goodMask, goodGw, "", {0, F::None}},
        {"JD-K4 uses C", 'T', ip(0, 1, 2, 3), goodMask, goodGw, "", {61301, F::Ip}},
        {"QM9 CNX2 uses C", 'S', ip(0, 1, 2, 3), goodMask, goodGw, "", {61301, F::Ip}},
        {"QM9 CPU uses A", 'Q', ip(255, 1, 2, 3), goodMask, goodGw, "", {61220, F::Ip}},
        {"QM9 NU-LAN uses A", 'R', ip(0, 1, 2, 3), goodMask, goodGw, "", {0, F::None}},
        {"PX8N-NU uses A", 'U', ip(0, 1, 2, 3), goodMask, goodGw, "", {0, F::None}},
        {"KZ uses A", '\'', ip(1, 1, 1, 0), goodMask, goodGw, "", {61220, F::Ip}},
        {"converter uses A", '@', ip(1, 1, 1, 255), goodMask, goodGw, "", {61220, F::Ip}},
        {"laser marker default row", '3', 0, 0, 0, "", {61220, F::Ip}},
        {"address before mask", '%', 0, 0, 0, "", {61220, F::Ip}},
        {"mask before gateway", '%', goodIp, 0, 0, "", {61221, F::Mask}},
        {"gateway x.x.x.255", '%', goodIp, goodMask, ip(192, 168, 1, 255), "", {61222, F::Gateway}},
        {"Loglynx class C mask", '$', goodIp, ip(255, 255, 0, 0), goodGw, "", {61265, F::Mask}},
        {"Loglynx class B mask", '$', ip(172, 16, 1, 1), ip(255, 0, 0, 0), ip(172, 16, 1, 254), "", {61264, F::Mask}},
        {"Loglynx class A ok", '$', ip(10, 1, 1, 1), ip(255, 0, 0, 0), ip(10, 1, 1, 254), "", {0, F::None}},
        {"Loglynx 255.1.1.1 under B", '$', ip(255, 1, 1, 1), goodMask, ip(255, 1, 1, 254), "", {0, F::None}},
        {"Logmini zero mask is K's", ',', ip(10, 1, 1, 1), 0, goodGw, "", {61263, F::Mask}},
        {"SQ2 gateway after K", '.', goodIp, goodMask, 0, "", {61222, F::Gateway}},
        {"HV16B2 port 80", '&', goodIp, goodMask, goodGw, "80", {61714, F::Port}},
        {"HV16B2 port abc", '&', goodIp, goodMask, goodGw, "abc", {61719, F::Port}},
        {"HV16B2 address before port", '&', 0, goodMask, goodGw, "abc", {61220, F::Ip}},
        {"HV16B2 gateway before port", '&', goodIp, goodMask, 0, "80", {61222, F::Gateway}},
        {"HV5 65535", '[', goodIp, goodMask, goodGw, "65535", {61714, F::Port}},
        {"HV5 65534", '\\', goodIp, goodMask, goodGw, "65534", {0, F::None}},
        {"HV5 1024", '[', goodIp, goodMask, goodGw, "1024", {0, F::None}},
        {"HV16B2 1024", '&', goodIp, goodMask, goodGw, "1024", {61714, F::Port}},
        {"no port check outside the displays", '%', goodIp, goodMask, goodGw, "abc", {0, F::None}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(check(c.code, c.address, c.mask, c.gateway, c.port), c.expected);
    }
}

// Every family must refuse address 0 on the Ip field even when the mask, gateway and port are
// valid.
TEST(AddressChecks, DhcpChosenWithZeroAddressIsStillRefused) {
    // The boxes hold the unit's current addresses while DHCP is chosen; they must pass as well.
    for (const AddressFamily& f : addressFamilies()) {
        SCOPED_TRACE(f.dialogId);
        EXPECT_EQ(checkAddressInput(f.checks, {0, ip(255, 255, 255, 0), ip(192, 168, 1, 1), "8500"}).field,
                  AddressField::Ip);
    }
}

// checkMessage fills %1 and %2 with the family's own port bounds, taken from its check spec. A
// text with no placeholders is returned as it is.
TEST(AddressChecks, PortRangeMessageNamesTheBounds) {
    StringTable texts;
    ASSERT_TRUE(texts.parse("61714\t%1 から %2 までの整数を入力してください。\n61221\tmask\n"));
    const DialogCheckSpec& spec = addressFamily('&').checks;
    Message m = checkMessage(texts, spec, {61714, AddressField::Port});
    EXPECT_EQ(m.number, 61714);
    EXPECT_EQ(m.text, "1025 から 32767 までの整数を入力してください。");
    // The port range message is shown with a warning icon.
    EXPECT_EQ(m.icon, MsgIcon::Warning);
    EXPECT_EQ(checkMessage(texts, addressFamily('[').checks, {61714, AddressField::Port}).text,
              "1024 から 65534 までの整数を入力してください。");
    EXPECT_EQ(checkMessage(texts, spec, {61221, AddressField::Mask}).text, "mask");
}

} // namespace
} // namespace orvex

/*
 * Gives list-cell tests a fixed table of numbered texts and a quick way to build unit records; a
 * test looks texts up by number in the table and passes the records to the cell code.
 */
#pragma once
#include "core/units/UnitRecord.h"
#include "core/util/StringTable.h"
#include <algorithm>

#include <cstring>
#include <string_view>

namespace orvex::test {

// The Japanese words the list cells use, so that the cell tests do not depend on the full tables.
inline const StringTable& listTexts() {
    // The initializer runs once, on the first call, and every later call returns the same table.
    static const StringTable table = [] {
        StringTable t;
        // Each entry is a number, a tab and its text, and entries are separated by newlines.
        t.parse("10000\tユニット名\n10001\tIPアドレス\n10002\tDHCP\n10003\t機種タイプ\n10004\tMACアドレス\n"
                "10005\tファームバージョン\n10006\t動作状態\n10007\tステータス\n10008\t待受ポート\n"
                "10010\t停止中\n10011\t運転中\n10012\t初期化\n10016\t強制出力中\n10017\tアップデート中\n"
                "61230\tハード設定\n61231\tソフト設定\n61234\tテストモード\n61279\t連続出力\n"
                "11020\t正常\n11021\t異常(0x%x)\n61247\tDHCP Error\n61249\tIP重複エラー\n61255\tVerUpエラー\n"
                "61280\t設定異常\n10200\tなし\n"
                "11000\tLoglynx\n11001\tQM-Y NC8\n11002\tHV16B2\n11003\t不明\n11004\t信号変換器\n11005\tKZ300\n"
                "11006\tKZ330\n11007\tKZ400\n11008\tKZ400H\n11009\tRZ NC8\n11010\tLogmini\n11011\tKZ100\n"
                "11012\tSQ2 Control unit\n11013\tMRシリーズ\n11014\tTW-C\n11015\tKZ140\n11016\tKZ160\n"
                "11017\tPX5N-A\n11018\tPX5N-Y\n11019\tHV501\n11022\tHV502\n11023\tTWシリーズ\n"
                "16000\tMR-A\n16001\tMR-200\n16002\tMR-600\n16003\tMR-B\n16004\tMR-C\n16005\tMR-D\n16006\tMR-E\n"
                "16007\tJD-K4\n16008\tQM9 CPU\n16009\tQM9 NU-LAN\n16010\tQM9 CNX2\n16011\tPX8N-NU\n16012\tMR-F\n");
        return t;
    }();
    return table;
}

// A record of a model code with a name (CP932 bytes), address and MAC.
inline UnitRecord makeUnit(std::uint8_t code, std::string_view name = {}, std::uint32_t ip = 0,
                           std::uint8_t macLast = 0) {
    UnitRecord r;
    r.modelCode = code;
    // A name longer than 100 bytes is cut to 100, and nameLength matches the cut, so a 120-byte
    // name keeps its first 100 bytes.
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 100), r.unitName.begin());
    r.nameLength = static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 100));
    r.ipAddress = ip;
    // Only the last byte differs between records, so with the default macLast of 0 every record
    // gets the same MAC.
    r.macAddress = {0x00, 0xC0, 0x8F, 0x12, 0x34, macLast};
    return r;
}

} // namespace orvex::test

/*
 * Holds Japanese and English text tables for the shell widget tests, and shellTable parses either
 * one into a StringTable. Each line is a key, a tab and a text. Both tables list the same keys in
 * the same order, so a test can switch language and look up the same keys in either.
 */
#pragma once
// Small text tables for the shell's widget tests, in the table format of the language modules.
#include "core/util/StringTable.h"

namespace orvex::test {

// In a raw string the tabs are literal, while \t and \n reach parse as two characters each; the &
// in a menu text comes before its mnemonic letter.
inline const char* kShellTextsJa = R"(M128.P0	ファイル(&F)
M128.P1	検索(&S)
M128.P2	編集(&E)
M128.P3	表示(&V)
M128.P3.0	項目バー(&I)
M128.P4	環境(&O)
M128.P5	ヘルプ(&H)
M128.32796	設定データ保存(&S)
M128.32797	設定データ書き込み(&L)
M128.32798	印刷(&P)
M128.32830	一覧のエクスポート(&E)...
M128.57665	終了(&X)
M128.32779	ブロードキャスト検索(&S)\tCtrl+F
M128.32772	IPアドレスの設定(&I)
M128.32780	アプリケーション起動(&O)
M128.32795	通信設定(&F)
M128.32773	ファームウェア更新(&U)
M128.32783	ユニット名
M128.32784	IPアドレス
M128.32791	待受ポート
M128.32786	機種タイプ
M128.32785	DHCP
M128.32787	MACアドレス
M128.32788	ファームバージョン
M128.32789	動作状態
M128.32790	ステータス
M128.59392	ツール バー(&T)
M128.59393	ステータス バー(&S)
M128.32776	リストのクリア(&C)
M128.32792	環境設定(&O)
M128.32821	パソコンIP選択(&I)
M128.57664	Orvex のバージョン情報(&A)...
M128.32819	ユーザーズマニュアル(&M)
32779	ユニットを検索します\n検索
57345	ﾚﾃﾞｨ
61257	Ver %d.%d%d%d
D100.caption	Orvexのﾊﾞｰｼﾞｮﾝ情報
)";

// The version format text is the same in both languages, so a formatted version does not depend on
// the table.
inline const char* kShellTextsEn = R"(M128.P0	&File
M128.P1	&Search
M128.P2	&Edit
M128.P3	&View
M128.P3.0	&Columns
M128.P4	Envir&onment
M128.P5	&Help
M128.32796	&Save Settings Data...
M128.32797	&Load Settings Data...
M128.32798	&Print...
M128.32830	Export &List...
M128.57665	E&xit
M128.32779	Broadcast &Search\tCtrl+F
M128.32772	&IP Address Settings...
M128.32780	Launch &Application
M128.32795	Communication Settings...
M128.32773	Firmware &Update...
M128.32783	Unit Name
M128.32784	IP Address
M128.32791	Listen Port
M128.32786	Model Type
M128.32785	DHCP
M128.32787	MAC Address
M128.32788	Firmware Version
M128.32789	Operating State
M128.32790	Status
M128.59392	&Toolbar
M128.59393	&Status Bar
M128.32776	&Clear List
M128.32792	&Environment Settings...
M128.32821	Select PC &IP Address...
M128.57664	&About Orvex...
M128.32819	User's &Manual
32779	Search the network for units\nSearch
57345	Ready
61257	Ver %d.%d%d%d
D100.caption	About Orvex
)";

// Returns by value, so each call parses afresh and the caller gets its own table rather than a
// shared one.
inline StringTable shellTable(const char* text) {
    StringTable t;
    t.parse(text);
    return t;
}

} // namespace orvex::test

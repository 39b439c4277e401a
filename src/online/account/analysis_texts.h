#pragma once

// What the analysis of the browser's settings tells the user. It speaks Japanese only.

namespace vtdb::analysis_texts {

inline constexpr wchar_t kCaption[] = L"IEの情報取得";

// A refusal, around one of the reasons below.
inline constexpr wchar_t kRefusal[] = L"IEの情報を反映できませんでした\n\n%s";
inline constexpr wchar_t kDiscoveriesDiffer[] =
    L"「設定を自動的に検出する」にチェックが入っているますが\n"
    L"  自動構成設定に矛盾があります。\n"
    L"  (DNSとDHCPのオプションで設定値が異なります。)";
inline constexpr wchar_t kScriptsDiffer[] =
    L"「設定を自動的に検出する」と「自動構成スクリプトを使用する」\n"
    L"  にチェックが入っているます。\n"
    L"  (どちらも設定があり、設定値が異なります。)\n";
inline constexpr wchar_t kProxyAndScript[] =
    L"「LANにプロキシサーバーを使用する」設定が有効だが\n"
    L"  自動構成ファイルが設定されているます。\n"
    L"  (優先順位が不明です。)";
inline constexpr wchar_t kPartlyBypassed[] =
    L"現在の「適応例外に指定」設定されているリストでは正常に運用できません。\n"
    L"  (利用するサーバーごとにProxyアドレスが異なります。)";
inline constexpr wchar_t kProxyFailed[] =
    L"設定されているプロキシサーバーを利用できませんでした。\n";
inline constexpr wchar_t kScriptFailed[] =
    L"設定されている自動構成スクリプトを解析できませんでした。\n";
inline constexpr wchar_t kScriptInconsistent[] =
    L"設定されている自動構成スクリプトでは問題が生じます。\n"
    L"  (利用するサーバーごとにProxyアドレスが異なります。)";
inline constexpr wchar_t kScriptProxyFailed[] =
    L"自動構成スクリプトの指定プロキシサーバーを利用できませんでした。\n";

// A proposal, around one or two of the findings below.
inline constexpr wchar_t kProposal[] = L"設定を取得しました\n\n%s設定を反映しますか。";
inline constexpr wchar_t kAllBypassed[] = L"  ○プロキシサーバー適応例外に指定されています。\n\n";
inline constexpr wchar_t kNoProxy[] = L"  ○Proxyサーバーは設定されていません。\n\n";
inline constexpr wchar_t kScriptSaysDirect[] =
    L"  ○自動構成スクリプトでダイレクト接続が設定されています。\n\n";
// These begin with "[HTTP]", "[HTTPS]" or nothing.
inline constexpr wchar_t kUseDirect[] = L"  ○%sダイレクト接続を利用する。\n\n";
inline constexpr wchar_t kUseProxy[] = L"  ○%sプロキシサーバーを利用する。\n";
inline constexpr wchar_t kUseProxyWithPassword[] =
    L"  ○%sパスワード付きプロキシサーバーを利用する。\n";

}  // namespace vtdb::analysis_texts

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>アップデートの確認</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>アップデートを確認しています...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>アップデートの確認</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>ファイルのダウンロード</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>経過時間：</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>新しいアップデートがあります</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Velasca Color is in the latest version</source>
        <translation>Velasca Color は最新バージョンです</translation>
    </message>
    <message>
        <source>The download address is not a trusted update address. Nothing was downloaded.</source>
        <translation>ダウンロード先のアドレスは信頼できるアップデートのアドレスではありません。何もダウンロードされていません。</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>ダウンロードが完了しませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>ダウンロードがインストーラーとして想定されるサイズを超えたため、中止しました。</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>インストーラーをダウンロードフォルダーに保存できませんでした。</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>LoginDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>Forgot your password?</source>
        <translation>パスワードをお忘れですか？</translation>
    </message>
    <message>
        <source>Invalid email address</source>
        <translation>メールアドレスが無効です</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>パスワードが無効です</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Please connect to the Internet.</source>
        <translation>インターネットに接続してください。</translation>
    </message>
    <message>
        <source>Please login with Halvora account</source>
        <translation>Halvora アカウントでログインしてください</translation>
    </message>
    <message>
        <source>REGISTER</source>
        <translation>登録</translation>
    </message>
    <message>
        <source>RETRY</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>ログインしたままにする</translation>
    </message>
    <message>
        <source>or</source>
        <translation>または</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>LoginDialog</name>
    <message>
        <source>Dialog</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>電子郵件地址</translation>
    </message>
    <message>
        <source>Forgot your password?</source>
        <translation>忘記密碼？</translation>
    </message>
    <message>
        <source>Invalid email address</source>
        <translation>電子郵件地址無效</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>密碼無效</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>Please connect to the Internet.</source>
        <translation>請連線至網際網路。</translation>
    </message>
    <message>
        <source>Please login with Halvora account</source>
        <translation>請使用 Halvora 帳號登入</translation>
    </message>
    <message>
        <source>REGISTER</source>
        <translation>註冊</translation>
    </message>
    <message>
        <source>RETRY</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>保持登入</translation>
    </message>
    <message>
        <source>or</source>
        <translation>或</translation>
    </message>
</context>
</TS>

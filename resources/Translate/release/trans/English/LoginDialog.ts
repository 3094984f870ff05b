<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LoginDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Forgot your password?</source>
        <translation>Forgot password?</translation>
    </message>
    <message>
        <source>Invalid email address</source>
        <translation>Invalid email address</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Invalid password</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Please connect to the Internet.</source>
        <translation>Check the network connection and try again.</translation>
    </message>
    <message>
        <source>Please login with Halvora account</source>
        <translation>Please login with Halvora account</translation>
    </message>
    <message>
        <source>REGISTER</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>RETRY</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Keep me logged in</translation>
    </message>
    <message>
        <source>or</source>
        <translation>or</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>LoginDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>Endereço de e-mail</translation>
    </message>
    <message>
        <source>Forgot your password?</source>
        <translation>Esqueceu-se da palavra-passe?</translation>
    </message>
    <message>
        <source>Invalid email address</source>
        <translation>Endereço de e-mail inválido</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Palavra-passe inválida</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>INICIAR SESSÃO</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>Please connect to the Internet.</source>
        <translation>Ligue-se à Internet.</translation>
    </message>
    <message>
        <source>Please login with Halvora account</source>
        <translation>Inicie sessão com a sua conta Halvora</translation>
    </message>
    <message>
        <source>REGISTER</source>
        <translation>REGISTAR</translation>
    </message>
    <message>
        <source>RETRY</source>
        <translation>TENTAR NOVAMENTE</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Manter sessão iniciada</translation>
    </message>
    <message>
        <source>or</source>
        <translation>ou</translation>
    </message>
</context>
</TS>

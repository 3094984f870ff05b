<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>LoginDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Accesso</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>Indirizzo e-mail</translation>
    </message>
    <message>
        <source>Forgot your password?</source>
        <translation>Password dimenticata?</translation>
    </message>
    <message>
        <source>Invalid email address</source>
        <translation>Indirizzo e-mail non valido</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Password non valida</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>ACCEDI</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Please connect to the Internet.</source>
        <translation>Connettiti a Internet.</translation>
    </message>
    <message>
        <source>Please login with Halvora account</source>
        <translation>Accedi con il tuo account Halvora</translation>
    </message>
    <message>
        <source>REGISTER</source>
        <translation>REGISTRATI</translation>
    </message>
    <message>
        <source>RETRY</source>
        <translation>RIPROVA</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Resta connesso</translation>
    </message>
    <message>
        <source>or</source>
        <translation>oppure</translation>
    </message>
</context>
</TS>

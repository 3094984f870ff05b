<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>LoginDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Forgot your password?</source>
        <translation>¿Olvidó su contraseña?</translation>
    </message>
    <message>
        <source>Invalid email address</source>
        <translation>Correo electrónico no válido</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Contraseña no válida</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>INICIAR SESIÓN</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Please connect to the Internet.</source>
        <translation>Conéctese a Internet.</translation>
    </message>
    <message>
        <source>Please login with Halvora account</source>
        <translation>Inicie sesión con su cuenta de Halvora</translation>
    </message>
    <message>
        <source>REGISTER</source>
        <translation>REGISTRARSE</translation>
    </message>
    <message>
        <source>RETRY</source>
        <translation>REINTENTAR</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Mantener la sesión iniciada</translation>
    </message>
    <message>
        <source>or</source>
        <translation>o</translation>
    </message>
</context>
</TS>

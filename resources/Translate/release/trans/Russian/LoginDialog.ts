<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>LoginDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>Адрес эл. почты</translation>
    </message>
    <message>
        <source>Forgot your password?</source>
        <translation>Забыли пароль?</translation>
    </message>
    <message>
        <source>Invalid email address</source>
        <translation>Неверный адрес эл. почты</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>ВОЙТИ</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Please connect to the Internet.</source>
        <translation>Подключитесь к Интернету.</translation>
    </message>
    <message>
        <source>Please login with Halvora account</source>
        <translation>Войдите с учётной записью Halvora</translation>
    </message>
    <message>
        <source>REGISTER</source>
        <translation>РЕГИСТРАЦИЯ</translation>
    </message>
    <message>
        <source>RETRY</source>
        <translation>ПОВТОРИТЬ</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Не выходить из системы</translation>
    </message>
    <message>
        <source>or</source>
        <translation>или</translation>
    </message>
</context>
</TS>

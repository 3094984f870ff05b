<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>LoginDialog</name>
    <message>
        <source>Dialog</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>이메일 주소</translation>
    </message>
    <message>
        <source>Forgot your password?</source>
        <translation>비밀번호를 잊으셨습니까?</translation>
    </message>
    <message>
        <source>Invalid email address</source>
        <translation>잘못된 이메일 주소</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>잘못된 비밀번호</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>Please connect to the Internet.</source>
        <translation>인터넷에 연결하십시오.</translation>
    </message>
    <message>
        <source>Please login with Halvora account</source>
        <translation>Halvora 계정으로 로그인하십시오</translation>
    </message>
    <message>
        <source>REGISTER</source>
        <translation>회원가입</translation>
    </message>
    <message>
        <source>RETRY</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>로그인 상태 유지</translation>
    </message>
    <message>
        <source>or</source>
        <translation>또는</translation>
    </message>
</context>
</TS>

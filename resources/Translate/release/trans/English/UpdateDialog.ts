<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>CANCEL</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>Check for Updates...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>Download Files</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>Elapsed time:</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>New Update Available</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>UPDATE</translation>
    </message>
    <message>
        <source>Velasca Color is in the latest version</source>
        <translation>Velasca Color is in the latest version</translation>
    </message>
    <message>
        <source>The download address is not a trusted update address. Nothing was downloaded.</source>
        <translation>The download address is not a trusted update address. Nothing was downloaded.</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>The download did not complete. Please try again later!</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>The download is larger than an installer can be and was stopped.</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>The installer could not be saved in the Downloads folder.</translation>
    </message>
</context>
</TS>

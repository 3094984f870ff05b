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
</context>
</TS>

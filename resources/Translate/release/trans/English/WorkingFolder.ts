<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</translation>
    </message>
</context>
</TS>

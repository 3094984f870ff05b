<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

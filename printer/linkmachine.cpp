#include "printer/linkmachine.h"

#include "app/constants.h"
#include "app/logging.h"
#include "printer/printerprotocol.h"

namespace pp = printerprotocol;

LinkMachine::LinkMachine(LinkFields fields, LinkActions &actions) : m_f(fields), m_act(actions) {}

void LinkMachine::startSession()
{
    qCDebug(lcPrinter) << "Home and open LED";
    m_f.state = 1;
    m_act.send(CmdQueryStatus);
}

void LinkMachine::handle(const QByteArray &bytes)
{
    const QString reply = pp::decodeReply(bytes);
    pp::updateReplyFlags(reply, m_f.ok, m_f.error);
    logReply(reply);
}

void LinkMachine::logReply(const QString &reply)
{
    // A printer that floods the line must not flood the log as well.
    if (!m_logWindow.isValid() || m_logWindow.elapsed() >= 1000) {
        if (m_unlogged > 0)
            qCDebug(lcPrinter) << "printer link:" << m_unlogged << "more replies not logged";
        m_logWindow.start();
        m_loggedInWindow = 0;
        m_unlogged = 0;
    }
    if (m_loggedInWindow >= LoggedRepliesPerSecond) {
        ++m_unlogged;
        return;
    }
    ++m_loggedInWindow;
    // Quoted, so that control bytes in a garbled reply show as escapes.
    qCDebug(lcPrinter) << "data = " << reply.left(200);
    qCDebug(lcPrinter) << "flag_FWindex = " << m_f.state;
    qCDebug(lcPrinter) << "flag_FWok = " << (m_f.ok ? "true" : "false");
}

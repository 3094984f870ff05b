// Window size rule and page layout.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "capture/camerapages.h"
#include "mainwindow/formapply.h"
#include "mainwindow/startlook.h"
#include "mainwindow/layoutmath.h"
#include "mainwindow/pagelayout.h"
#include "scan/scansession.h"

namespace {

// Position and size, not corner points: QRect(10, 20, 30, 40) becomes {10, 20, 30, 40}, although
// its right() is 39.
CropRect toRect(const QRect &r)
{
    return CropRect{r.x(), r.y(), r.width(), r.height()};
}

ratioband toBand(const layoutmath::CropRatios &r)
{
    ratioband band;
    band.ratio_pos_x = r.x;
    band.ratio_pos_y = r.y;
    band.ratio_frame_width = r.width;
    band.ratio_frame_height = r.height;
    return band;
}

}

// Sizes the new window from the available screen area, so the constructor must have measured the
// screen and made m_session and m_cameraPages first. The base look goes on before the layout pass,
// which then has the last word on any geometry both of them set.
void MainWindow::uiDefaultSetting()
{
    qCDebug(lcApp) << "uiDefaultSetting";
    uiOutlookSetting();
    ui->label_Percentage->setText(m_session->restartProgressText());
    uiEnableVisible();

    const layoutmath::GoldenSize golden = layoutmath::goldenWindowSize(screenAvailWidth, screenAvailHeight);
    for (const QSize &pass : golden.passes)
        qCDebug(lcApp) << "mainwindow_gold_height=" << pass.height() << "mainwindow_gold_width=" << pass.width();
    mainwindow_gold_height = golden.size.height();
    mainwindow_gold_width = golden.size.width();
    setGeometry(0, 0, mainwindow_gold_width, mainwindow_gold_height);

    formapply::LayoutTarget target(this);
    const pagelayout::Result layout = pagelayout::apply(
        target, layoutmath::defaultLayoutReference(screenAvailWidth, screenAvailHeight), pagelayout::Pass::Default);
    mainwindow_height = layout.mainwindowHeight;
    mainwindow_width = layout.mainwindowWidth;
    // The letters do not match: members a, b and c take the factors c, d and b. resizeEvent() uses
    // the same pairing, so change both together.
    groupBox_Camera_a = layout.factors.c;
    groupBox_Camera_b = layout.factors.d;
    groupBox_Camera_c = layout.factors.b;
    // The session gets each crop as pixels and as ratios, the first for the bottom camera and the
    // second for the top. This pass hands them over; resizeEvent() does not, so a later resize
    // sends the session no new regions.
    m_session->setCropRegion(ScanCamera::Bottom, toRect(layout.crop1.pixels), toBand(layout.crop1.ratios));
    m_session->setCropRegion(ScanCamera::Top, toRect(layout.crop2.pixels), toBand(layout.crop2.ratios));
    qCDebug(lcApp) << "mainwindow_height=" << mainwindow_height << "mainwindow_width=" << mainwindow_width;
    qCDebug(lcApp) << "label_CameraImg1 width=" << ui->label_CameraImg1->width()
             << "height=" << ui->label_CameraImg1->height();
    // Read back from the session, so the log shows what it holds after both calls rather than what
    // the layout computed.
    const cameracrop &crop1 = m_session->tempCameraCutSize1();
    const ratioband &band1 = m_session->tempRatioBand1();
    qCDebug(lcApp) << "tempCameraCutSize1" << crop1.pos_x << crop1.pos_y << crop1.frame_width << crop1.frame_height;
    qCDebug(lcApp) << "tempRatioBand1" << band1.ratio_pos_x << band1.ratio_pos_y << band1.ratio_frame_width
                   << band1.ratio_frame_height;

    // Qt enlarges a window that is already smaller than its new minimum, so a golden size below
    // these limits is raised here.
    setMinimumSize(layoutmath::MinimumWindowWidth, layoutmath::MinimumWindowHeight);
    showStartLook(*ui, m_cameraPages->movieCameraLoading1(), m_cameraPages->movieCameraLoading2());
}

// Lays the page out again from the outer frame size, window borders included, and replaces the
// size and factor members that uiDefaultSetting() filled. The stored height and width come from
// the layout result, not from the event.
void MainWindow::resizeEvent(QResizeEvent *)
{
    // Runs for every size change, including those of construction and
    // destruction, so the widgets are found by name rather than through ui.
    const QSize frame = frameGeometry().size();
    formapply::LayoutTarget target(this);
    const pagelayout::Result layout =
        pagelayout::apply(target, layoutmath::resizeLayoutReference(frame), pagelayout::Pass::Resize);
    mainwindow_height = layout.mainwindowHeight;
    mainwindow_width = layout.mainwindowWidth;
    groupBox_Camera_a = layout.factors.c;
    groupBox_Camera_b = layout.factors.d;
    groupBox_Camera_c = layout.factors.b;
    qCDebug(lcApp) << "resizeEvent frame height=" << frame.height() << "width=" << frame.width()
             << "mainwindow_height=" << mainwindow_height << "mainwindow_width=" << mainwindow_width;
    qCDebug(lcApp) << "groupBox_CenterImage" << layout.centreWidth << layout.centreHeight << "factors"
             << groupBox_Camera_a << groupBox_Camera_b << groupBox_Camera_c;
    qCDebug(lcApp) << "camera images" << target.geometry(pagelayout::Item::LabelCameraImg1)
             << target.geometry(pagelayout::Item::LabelCameraImg2);
}

// The palette on the 3D view: recolouring runs on the recolourer's thread;
// only the result's hand-over and upload happen in the GUI thread.
#include "view/viewwidget.h"

#include "app/logging.h"

#include <QTimer>
#include <algorithm>

void ViewWidget::applyPalette(const Color_Adjustments &adjustments)
{
    if (isBusy()) {
        qCDebug(lcView) << "palette ignored while a load or export runs";
        return;
    }
    if (drawGL.hasTexture && !m_mesh.textureImageOriginal.isNull())
        m_recolourer.request(m_mesh.textureImageOriginal, {}, adjustments);
    else
        m_recolourer.request(QImage(), m_mesh.baseColors, adjustments);
}

void ViewWidget::showRecoloured(const PaletteResult &result)
{
    // A load that began meanwhile owns the mesh, and its model has colours
    // of its own.
    if (isBusy())
        return;
    const bool texture = !result.texture.isNull();
    if (texture) {
        m_mesh.textureImage = result.texture;
    } else {
        // The loaded colours are kept corner for corner, cut pieces and caps
        // included; a list that fell out of step is recoloured as far as it goes.
        const int n = std::min(result.colours.size(), m_mesh.currentColors.size());
        std::copy(result.colours.constBegin(), result.colours.constBegin() + n, m_mesh.currentColors.begin());
    }
    if (!isValid()) {
        m_uploadPending = true;
        emit signal_paletteApplied();
        return;
    }
    makeCurrent();
    if (texture)
        drawGL.beginTextureUpload(result.texture, result.textureLevels);
    else if (!result.colours.isEmpty())
        drawGL.updateColours(m_mesh);
    doneCurrent();
    continueTextureUpload();
}

void ViewWidget::continueTextureUpload()
{
    // A piece at a time, with the events in between: a scan's picture takes
    // many pieces, none of which holds the window up.
    if (!isValid())
        return;
    makeCurrent();
    const bool done = drawGL.uploadTexturePiece(TextureUploadPieceBytes);
    doneCurrent();
    if (!done) {
        QTimer::singleShot(0, this, &ViewWidget::continueTextureUpload);
        return;
    }
    update();
    emit signal_paletteApplied();
}

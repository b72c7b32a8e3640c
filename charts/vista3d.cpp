// The process's 3-D view, kept from one chart window to the next, and the
// OpenGL warm-up that readies the driver before the view is first made.
#include "charts/vista3d.h"

#include "common/kit.h"

#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QAbstract3DAxis>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/qutils.h>

#include <QCoreApplication>
#include <QLayout>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace vesk {

namespace {

// The kept view and its container, which owns it (both null until the view is
// made, or once a window deleted them with itself).
struct Vista3D {
    QPointer<QWidget> contenitore;
    QPointer<Q3DBars> grafico;
};

Vista3D &vista3D()
{
    // Never destroyed: the application's destructor reaches it even when the
    // application itself outlives main().
    static auto *v = new Vista3D;
    return *v;
}

// Run by the application's destructor before it takes down its windows and
// the platform: the view's OpenGL context goes while it still can.
void eliminaVista3D()
{
    delete vista3D().contenitore.data();
}

Q3DBars *nuovaVista3D()
{
    // Never while OpenGL is being readied on the worker thread: one thread
    // in the driver's set-up at a time.
    if (!contestoOpenGL())
        return nullptr;
    auto grafico = std::make_unique<Q3DBars>(&formato3D());
    if (!grafico->hasContext())
        return nullptr;
    Q3DTheme *tema = grafico->activeTheme();
    tema->setType(Q3DTheme::ThemeQt);
    // The labels' size in the scene follows the font's: large enough to read
    // beside bars that fill the view. Plain text on the white page: a
    // boxed label shrinks to a box around a speck.
    tema->setFont(fontTahoma(40));
    tema->setLabelBackgroundEnabled(false);
    tema->setLabelBorderEnabled(false);
    grafico->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    // The labels turn to face the viewer, so that the axis numbers read.
    for (QAbstract3DAxis *asse : grafico->axes())
        asse->setLabelAutoRotation(90);
    return grafico.release();
}

} // namespace

const QSurfaceFormat &formato3D()
{
    // No multisampling: the bars' edges do not need it, and every frame
    // would pay for it.
    static const QSurfaceFormat formato = qDefaultSurfaceFormat(false);
    return formato;
}

Q3DBars *prestaVista3D(QWidget *pagina)
{
    Vista3D &v = vista3D();
    if (!v.contenitore) {
        Q3DBars *grafico = nuovaVista3D();
        if (!grafico)
            return nullptr;
        v.grafico = grafico;
        v.contenitore = QWidget::createWindowContainer(grafico);
        v.contenitore->setObjectName(QStringLiteral("contenitore3D"));
        v.contenitore->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        qAddPostRoutine(eliminaVista3D);
    }
    // Each window starts from the view as made: what a user turned, zoomed
    // or picked in an earlier window is not carried over.
    v.grafico->scene()->activeCamera()->setCameraPosition(-25, 20, 100);
    for (QBar3DSeries *serie : v.grafico->seriesList())
        serie->setSelectedBar(QBar3DSeries::invalidSelectionPosition());
    if (v.contenitore->parentWidget() != pagina) {
        v.contenitore->setParent(pagina);
        pagina->layout()->addWidget(v.contenitore);
    }
    v.contenitore->show();
    return v.grafico;
}

void riprendiVista3D(QWidget *pagina)
{
    Vista3D &v = vista3D();
    if (!v.contenitore || v.contenitore->parentWidget() != pagina)
        return;
    pagina->layout()->removeWidget(v.contenitore);
    v.contenitore->hide();
    v.contenitore->setParent(nullptr);
}

Q3DBars *vista3DConservata()
{
    return vista3D().grafico;
}

namespace {

// One small program compiled, linked and drawn on the current context: the
// first shader of a process pays for readying the driver's compiler (and, in
// software, its code generator), which the 3-D view's making and first
// frames would otherwise pay for.
void preparaCompilatore(QOpenGLFunctions *f)
{
    static const char *const vertici = "attribute vec4 p; void main() { gl_Position = p; }";
    static const char *const frammenti = "#ifdef GL_ES\nprecision mediump float;\n#endif\n"
                                         "uniform vec4 c; void main() { gl_FragColor = c; }";
    const GLuint programma = f->glCreateProgram();
    for (const auto &[tipo, testo] : {std::pair{GLenum(GL_VERTEX_SHADER), vertici},
                                      std::pair{GLenum(GL_FRAGMENT_SHADER), frammenti}}) {
        const GLuint shader = f->glCreateShader(tipo);
        const char *sorgente = testo;
        f->glShaderSource(shader, 1, &sorgente, nullptr);
        f->glCompileShader(shader);
        f->glAttachShader(programma, shader);
        f->glDeleteShader(shader);
    }
    f->glBindAttribLocation(programma, 0, "p");
    f->glLinkProgram(programma);
    f->glUseProgram(programma);
    f->glUniform4f(f->glGetUniformLocation(programma, "c"), 1, 1, 1, 1);
    static const GLfloat triangolo[] = {-1, -1, 0, 1, 1, -1, 0, 1, 0, 1, 0, 1};
    f->glEnableVertexAttribArray(0);
    f->glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, triangolo);
    f->glDrawArrays(GL_TRIANGLES, 0, 3);
    f->glDisableVertexAttribArray(0);
    f->glUseProgram(0);
    f->glDeleteProgram(programma);
    f->glFinish();
}

// The warm-up on this thread: a context and its surface made here, the
// compiler readied and the 3-D view's format asked on that context.
bool preparaQui()
{
    QOpenGLContext contesto;
    if (!contesto.create())
        return false;
    QOffscreenSurface superficie;
    superficie.setFormat(contesto.format());
    superficie.create();
    if (!superficie.isValid() || !contesto.makeCurrent(&superficie))
        return false;
    preparaCompilatore(contesto.functions());
    formato3D();
    contesto.doneCurrent();
    return true;
}

// The warm-up on a worker thread, once per process. The worker makes its
// context first, which loads the driver there; only then does the GUI thread
// ask Qt whether a context may be used off it (asked first, the question
// itself would load the driver here) and make the surface, which Qt wants
// made here. Until the worker's context is made the GUI thread touches no
// OpenGL, and while the GUI thread does, the worker waits: never two threads
// in the driver's set-up at once. Where Qt says no, or the worker fails, the
// GUI thread does the warm-up itself, which answers whether OpenGL is there.
class Preparazione {
public:
    void avvia();
    // Whether a context could be made; waits for the worker (or does the
    // warm-up here when none was started). Asked once.
    bool esito();
    // Waits for the worker to end and drops its surface; `congeda` sends it
    // off without a surface when it waits for one (the program is ending).
    void attendi(bool congeda);
    bool inCorso() const { return bool(m_thread); }

private:
    void lavoro();
    void offriSuperficie(bool congeda);

    enum class Fase { Contesto, Superficie, Disegno, Finita };
    std::mutex m_mutex;
    std::condition_variable m_cambio;
    Fase m_fase = Fase::Contesto;
    QSurfaceFormat m_formato; // the worker's context's
    bool m_riuscita = false;
    // Made and dropped on the GUI thread, once the worker has ended.
    std::unique_ptr<QOffscreenSurface> m_superficie;
    std::unique_ptr<QThread> m_thread;
    std::optional<bool> m_esito;
};

Preparazione &preparazione()
{
    // Never destroyed, as the kept view's holder: the application's
    // destructor waits for the worker.
    static auto *p = new Preparazione;
    return *p;
}

void Preparazione::avvia()
{
    if (m_thread || m_esito)
        return;
    m_thread.reset(QThread::create([this] { lavoro(); }));
    m_thread->setObjectName(QStringLiteral("preparaOpenGL"));
    QObject::connect(m_thread.get(), &QThread::finished, qApp, [this] { esito(); }, Qt::QueuedConnection);
    qAddPostRoutine([] { preparazione().attendi(true); });
    m_thread->start();
}

void Preparazione::lavoro()
{
    // Made, used and deleted on this thread.
    auto contesto = std::make_unique<QOpenGLContext>();
    const bool creato = contesto->create();
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        m_formato = contesto->format();
        m_fase = creato ? Fase::Superficie : Fase::Finita;
    }
    m_cambio.notify_all();
    if (!creato)
        return;
    QMetaObject::invokeMethod(qApp, [this] { offriSuperficie(false); }, Qt::QueuedConnection);
    QOffscreenSurface *superficie = nullptr;
    {
        std::unique_lock<std::mutex> l(m_mutex);
        m_cambio.wait(l, [this] { return m_fase != Fase::Superficie; });
        superficie = m_superficie.get();
    }
    const bool corrente = superficie && contesto->makeCurrent(superficie);
    if (corrente) {
        preparaCompilatore(contesto->functions());
        formato3D();
        contesto->doneCurrent();
    }
    contesto.reset();
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        m_riuscita = corrente;
        m_fase = Fase::Finita;
    }
    m_cambio.notify_all();
}

void Preparazione::offriSuperficie(bool congeda)
{
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        if (m_fase != Fase::Superficie)
            return;
    }
    std::unique_ptr<QOffscreenSurface> superficie;
    if (!congeda && QOpenGLContext::supportsThreadedOpenGL()) {
        superficie = std::make_unique<QOffscreenSurface>();
        superficie->setFormat(m_formato);
        superficie->create();
        if (!superficie->isValid())
            superficie.reset();
    }
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        m_superficie = std::move(superficie);
        m_fase = Fase::Disegno;
    }
    m_cambio.notify_all();
}

void Preparazione::attendi(bool congeda)
{
    if (!m_thread)
        return;
    {
        std::unique_lock<std::mutex> l(m_mutex);
        while (m_fase != Fase::Finita) {
            if (m_fase == Fase::Superficie) {
                l.unlock();
                offriSuperficie(congeda);
                l.lock();
            } else {
                m_cambio.wait(l);
            }
        }
    }
    m_thread->wait();
    m_thread.reset();
    m_superficie.reset();
}

bool Preparazione::esito()
{
    if (!m_esito) {
        attendi(false);
        m_esito = m_riuscita || preparaQui();
    }
    return *m_esito;
}

} // namespace

void preparaOpenGL()
{
    preparazione().avvia();
}

bool contestoOpenGL()
{
    return preparazione().esito();
}

bool preparazioneOpenGLInCorso()
{
    return preparazione().inCorso();
}

} // namespace vesk

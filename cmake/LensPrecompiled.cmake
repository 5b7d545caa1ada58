# Precompiled headers for the libraries of many sources. Most of the time a source here takes to compile goes into
# reading the same Qt, JSON and standard headers as its neighbours, so a library reads them once. A program of
# one or two sources (the tests, the benchmarks) would only pay for a header of its own, so those compile as
# before. The lists name headers only: a source still includes what it uses, and builds without them.
option(LENS_PRECOMPILED_HEADERS "Precompile the common headers of the larger libraries" ON)

set(LENS_PCH_CORE
  <algorithm> <functional> <memory> <optional> <string> <string_view> <vector>
  <QByteArray> <QDir> <QFile> <QHash> <QList> <QObject> <QString> <QStringList>
  <nlohmann/json.hpp>)
set(LENS_PCH_WIDGETS ${LENS_PCH_CORE}
  <QEvent> <QHBoxLayout> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMessageBox> <QMouseEvent> <QPainter>
  <QPainterPath> <QPixmap> <QPointer> <QPushButton> <QScrollArea> <QScrollBar> <QTimer> <QToolButton>
  <QVBoxLayout> <QWidget>)

# lens_precompile(TARGET CORE|WIDGETS): the common headers of a library without widgets, or with them.
function(lens_precompile target kind)
  if(LENS_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${LENS_PCH_${kind}})
  endif()
endfunction()

/*
 * Hands the F2 helper a factory holding everything a TLineScope is built from.
 */
#include "LabScope.h"

#include "Forms.h"

ScopeKey *InstallLineScope(TForm *main, TNotebook *tvPages, tvsignal::Standard standard)
{
    return new ScopeKey(main, QKeySequence(Qt::Key_F2), [main, tvPages, standard] {
        return new TLineScope(main, tvPages, standard);
    });
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
    <context>
        <name>MainWindow</name>
        <message>
            <source>(the UPS does not answer: %1)</source>
            <translation>（UPS の応答なし：%1）</translation>
        </message>
        <message>
            <source>readings and status</source>
            <translation>測定値と状態</translation>
        </message>
        <message>
            <source>ratings</source>
            <translation>定格値</translation>
        </message>
        <message>
            <source>model and version</source>
            <translation>型式とバージョン</translation>
        </message>
        <message>
            <source>battery and frequencies</source>
            <translation>バッテリーと周波数</translation>
        </message>
        <message>
            <source>UPS status</source>
            <translation>UPS 状態</translation>
        </message>
        <message>
            <source>mains status</source>
            <translation>商用電源の状態</translation>
        </message>
        <message>
            <source>voltages and loads</source>
            <translation>電圧と負荷</translation>
        </message>
        <message>
            <source>Data View</source>
            <translation>データ表示</translation>
        </message>
        <message>
            <source>Curve View</source>
            <translation>グラフ表示</translation>
        </message>
        <message>
            <source>State View</source>
            <translation>状態表示</translation>
        </message>
        <message>
            <source>Rate View</source>
            <translation>定格表示</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>SMS</translation>
        </message>
        <message>
            <source>Alarm Prompt Dialog</source>
            <translation>アラーム通知ダイアログ</translation>
        </message>
        <message>
            <source>MainWindow</source>
            <translation>メインウィンドウ</translation>
        </message>
        <message>
            <source>Communicate State</source>
            <translation>通信状態</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>入力電圧</translation>
        </message>
        <message>
            <source>Input Abnormal Voltage</source>
            <translation>入力異常電圧</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>出力電圧</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>負荷率</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>入力周波数</translation>
        </message>
        <message>
            <source>Battery Voltage</source>
            <translation>バッテリー電圧</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>温度</translation>
        </message>
        <message>
            <source>Battery Capacity</source>
            <translation>バッテリー容量</translation>
        </message>
        <message>
            <source>SurplusTime</source>
            <translation>残り時間</translation>
        </message>
        <message>
            <source>min</source>
            <translation>分</translation>
        </message>
        <message>
            <source>Beeper Alarm</source>
            <translation>ブザー警報</translation>
        </message>
        <message>
            <source>Beeper Close</source>
            <translation>ブザーオフ</translation>
        </message>
        <message>
            <source>Beeper Turn On</source>
            <translation>ブザーオン</translation>
        </message>
        <message>
            <source>Shutdown Active</source>
            <translation>シャットダウン中</translation>
        </message>
        <message>
            <source>Test in Progress</source>
            <translation>テスト中</translation>
        </message>
        <message>
            <source>UPS Type</source>
            <translation>UPSタイプ</translation>
        </message>
        <message>
            <source>Online</source>
            <translation>オンライン</translation>
        </message>
        <message>
            <source>Backup</source>
            <translation>バックアップ</translation>
        </message>
        <message>
            <source>UPS Status</source>
            <translation>UPS状態</translation>
        </message>
        <message>
            <source>UPS Normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS Fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS Operating Mode</source>
            <translation>UPS運転モード</translation>
        </message>
        <message>
            <source>Inverter Mode</source>
            <translation>インバータモード</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>バイパスモード</translation>
        </message>
        <message>
            <source>Buck Active</source>
            <translation>降圧動作中</translation>
        </message>
        <message>
            <source>Battery Low</source>
            <translation>バッテリー低下</translation>
        </message>
        <message>
            <source>Utility Status</source>
            <translation>商用電源状態</translation>
        </message>
        <message>
            <source>Utility Normal</source>
            <translation>商用電源正常</translation>
        </message>
        <message>
            <source>Utility Fault</source>
            <translation>商用電源異常</translation>
        </message>
        <message>
            <source>Rating Voltage</source>
            <translation>定格電圧</translation>
        </message>
        <message>
            <source>Rating Current</source>
            <translation>定格電流</translation>
        </message>
        <message>
            <source>Frequency</source>
            <translation>周波数</translation>
        </message>
        <message>
            <source>Manufacturer</source>
            <translation>メーカー</translation>
        </message>
        <message>
            <source>UPS Model</source>
            <translation>UPSモデル</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>バージョン</translation>
        </message>
        <message>
            <source>R Phase Input Voltage</source>
            <translation>R相入力電圧</translation>
        </message>
        <message>
            <source>S Phase Input Voltage</source>
            <translation>S相入力電圧</translation>
        </message>
        <message>
            <source>T Phase Input Voltage</source>
            <translation>T相入力電圧</translation>
        </message>
        <message>
            <source>R Phase Bypass Voltage</source>
            <translation>R相バイパス電圧</translation>
        </message>
        <message>
            <source>S Phase Bypass Voltage</source>
            <translation>S相バイパス電圧</translation>
        </message>
        <message>
            <source>T Phase Bypass Voltage</source>
            <translation>T相バイパス電圧</translation>
        </message>
        <message>
            <source>R Phase Output Voltage</source>
            <translation>R相出力電圧</translation>
        </message>
        <message>
            <source>S Phase Output Voltage</source>
            <translation>S相出力電圧</translation>
        </message>
        <message>
            <source>T Phase Output Voltage</source>
            <translation>T相出力電圧</translation>
        </message>
        <message>
            <source>Loading Of R</source>
            <translation>R相負荷</translation>
        </message>
        <message>
            <source>Loading Of S</source>
            <translation>S相負荷</translation>
        </message>
        <message>
            <source>Loading Of T</source>
            <translation>T相負荷</translation>
        </message>
        <message>
            <source>Time Remaining</source>
            <translation>残り時間</translation>
        </message>
        <message>
            <source>Charge Current</source>
            <translation>充電電流</translation>
        </message>
        <message>
            <source>C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>バイパス周波数</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>出力周波数</translation>
        </message>
        <message>
            <source>Rectifier Status</source>
            <translation>整流器状態</translation>
        </message>
        <message>
            <source>Run Stop</source>
            <translation>停止</translation>
        </message>
        <message>
            <source>Operating</source>
            <translation>運転中</translation>
        </message>
        <message>
            <source>Battery Charging Status</source>
            <translation>バッテリー充電状態</translation>
        </message>
        <message>
            <source>Float Charge</source>
            <translation>フロート充電</translation>
        </message>
        <message>
            <source>Boost Charge</source>
            <translation>ブースト充電</translation>
        </message>
        <message>
            <source>System Status</source>
            <translation>システム状態</translation>
        </message>
        <message>
            <source>AC Normal</source>
            <translation>AC正常</translation>
        </message>
        <message>
            <source>Back Up</source>
            <translation>バックアップ</translation>
        </message>
        <message>
            <source>Three in Three out</source>
            <translation>三相入力三相出力</translation>
        </message>
        <message>
            <source>Three in One out</source>
            <translation>三相入力単相出力</translation>
        </message>
        <message>
            <source>Low Battery</source>
            <translation>バッテリー低下</translation>
        </message>
        <message>
            <source>Low Battery Shutdown</source>
            <translation>バッテリー低下停止</translation>
        </message>
        <message>
            <source>Rectifier Rotation Error</source>
            <translation>整流器相回転異常</translation>
        </message>
        <message>
            <source>Inverter Status</source>
            <translation>インバータ状態</translation>
        </message>
        <message>
            <source>Static Switch Status</source>
            <translation>静的スイッチ状態</translation>
        </message>
        <message>
            <source>Bypass AC Status</source>
            <translation>バイパスAC状態</translation>
        </message>
        <message>
            <source>Abnormal</source>
            <translation>異常</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>正常</translation>
        </message>
        <message>
            <source>Bypass Breaker Status</source>
            <translation>バイパスブレーカー状態</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>開</translation>
        </message>
        <message>
            <source>On</source>
            <translation>閉</translation>
        </message>
        <message>
            <source>Bypass Frequency Fail</source>
            <translation>バイパス周波数異常</translation>
        </message>
        <message>
            <source>Short Circuit Shutdown</source>
            <translation>短絡停止</translation>
        </message>
        <message>
            <source>Over Temperature Shutdown</source>
            <translation>過熱停止</translation>
        </message>
        <message>
            <source>Fail Shutdown</source>
            <translation>故障停止</translation>
        </message>
        <message>
            <source>Over Load Shutdown</source>
            <translation>過負荷停止</translation>
        </message>
        <message>
            <source>Bypass Breaker on Shutdown</source>
            <translation>バイパスブレーカー投入停止</translation>
        </message>
        <message>
            <source>High DC Shutdown</source>
            <translation>直流過電圧停止</translation>
        </message>
        <message>
            <source>EPO</source>
            <translation>緊急停止</translation>
        </message>
        <message>
            <source>Fail</source>
            <translation>異常</translation>
        </message>
        <message>
            <source>Rect. Voltage</source>
            <translation>整流器電圧</translation>
        </message>
        <message>
            <source>Rect. Frequency</source>
            <translation>整流器周波数</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>バイパス電圧</translation>
        </message>
        <message>
            <source>Power Rating</source>
            <translation>定格電力</translation>
        </message>
        <message>
            <source>Buzzer alarm close</source>
            <translation>ブザー警報オフ</translation>
        </message>
        <message>
            <source>Buzzer alarm turn on</source>
            <translation>ブザー警報オン</translation>
        </message>
        <message>
            <source>Shutdown mode inactive</source>
            <translation>シャットダウンモード解除</translation>
        </message>
        <message>
            <source>Shutdown mode active</source>
            <translation>シャットダウンモード開始</translation>
        </message>
        <message>
            <source>Test in progress disappeared</source>
            <translation>テスト終了</translation>
        </message>
        <message>
            <source>Test in progress happen</source>
            <translation>テスト開始</translation>
        </message>
        <message>
            <source>Online UPS</source>
            <translation>オンラインUPS</translation>
        </message>
        <message>
            <source>Backup UPS</source>
            <translation>バックアップUPS</translation>
        </message>
        <message>
            <source>UPS normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS inverter mode</source>
            <translation>UPSインバータモード</translation>
        </message>
        <message>
            <source>UPS bypass mode</source>
            <translation>UPSバイパスモード</translation>
        </message>
        <message>
            <source>Battery voltage normal</source>
            <translation>バッテリー電圧正常</translation>
        </message>
        <message>
            <source>Battery voltage low</source>
            <translation>バッテリー電圧低下</translation>
        </message>
        <message>
            <source>Utility supply normal</source>
            <translation>商用電源供給正常</translation>
        </message>
        <message>
            <source>Utility supply fault</source>
            <translation>商用電源供給異常</translation>
        </message>
        <message>
            <source> </source>
            <translation> </translation>
        </message>
        <message>
            <source>Rectifier run stop</source>
            <translation>整流器停止</translation>
        </message>
        <message>
            <source>Rectifier operating</source>
            <translation>整流器運転中</translation>
        </message>
        <message>
            <source>Battery float charge</source>
            <translation>バッテリーフロート充電</translation>
        </message>
        <message>
            <source>Battery boost charge</source>
            <translation>バッテリーブースト充電</translation>
        </message>
        <message>
            <source>Systen AC normal</source>
            <translation>システムAC正常</translation>
        </message>
        <message>
            <source>System backup up</source>
            <translation>システムバックアップ運転</translation>
        </message>
        <message>
            <source>Three in three out</source>
            <translation>三相入力三相出力</translation>
        </message>
        <message>
            <source>Three in one out</source>
            <translation>三相入力単相出力</translation>
        </message>
        <message>
            <source>Battery normal</source>
            <translation>バッテリー正常</translation>
        </message>
        <message>
            <source>Low battery</source>
            <translation>バッテリー低下</translation>
        </message>
        <message>
            <source>Low battery shutdown disappeared</source>
            <translation>バッテリー低下停止解除</translation>
        </message>
        <message>
            <source>Low battery shutdown happen</source>
            <translation>バッテリー低下停止発生</translation>
        </message>
        <message>
            <source>Rectifier rotation error disappeared</source>
            <translation>整流器相回転異常解除</translation>
        </message>
        <message>
            <source>Rectifier rotation error happen</source>
            <translation>整流器相回転異常発生</translation>
        </message>
        <message>
            <source>Inverter run stop</source>
            <translation>インバータ停止</translation>
        </message>
        <message>
            <source>Inverter operating</source>
            <translation>インバータ運転中</translation>
        </message>
        <message>
            <source>Static switch in bypass mode</source>
            <translation>静的スイッチ バイパス側</translation>
        </message>
        <message>
            <source>Static switch in inverter mode</source>
            <translation>静的スイッチ インバータ側</translation>
        </message>
        <message>
            <source>Bypass AC abnormal</source>
            <translation>バイパスAC異常</translation>
        </message>
        <message>
            <source>Bypass AC normal</source>
            <translation>バイパスAC正常</translation>
        </message>
        <message>
            <source>Bypass breaker open</source>
            <translation>バイパスブレーカー開</translation>
        </message>
        <message>
            <source>Bypass breaker on</source>
            <translation>バイパスブレーカー閉</translation>
        </message>
        <message>
            <source>Bypass frequency normal</source>
            <translation>バイパス周波数正常</translation>
        </message>
        <message>
            <source>Bypass frequency abnormal</source>
            <translation>バイパス周波数異常</translation>
        </message>
        <message>
            <source>Short circuit shutdown disappeared</source>
            <translation>短絡停止解除</translation>
        </message>
        <message>
            <source>Short circuit shutdown happen</source>
            <translation>短絡停止発生</translation>
        </message>
        <message>
            <source>Over temperature shutdown disappeared</source>
            <translation>過熱停止解除</translation>
        </message>
        <message>
            <source>Over temperature shutdown happen</source>
            <translation>過熱停止発生</translation>
        </message>
        <message>
            <source>Fail shutdown disappeared</source>
            <translation>故障停止解除</translation>
        </message>
        <message>
            <source>Fail shutdown happen</source>
            <translation>故障停止発生</translation>
        </message>
        <message>
            <source>Over load shutdown disappeared</source>
            <translation>過負荷停止解除</translation>
        </message>
        <message>
            <source>Over load shutdown happen</source>
            <translation>過負荷停止発生</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown disappeared</source>
            <translation>バイパスブレーカー投入停止解除</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown happen</source>
            <translation>バイパスブレーカー投入停止発生</translation>
        </message>
        <message>
            <source>High DC disappeared</source>
            <translation>直流過電圧解除</translation>
        </message>
        <message>
            <source>High DC happen</source>
            <translation>直流過電圧発生</translation>
        </message>
        <message>
            <source>EPO disappeared</source>
            <translation>緊急停止解除</translation>
        </message>
        <message>
            <source>EPO happen</source>
            <translation>緊急停止発生</translation>
        </message>
        <message>
            <source>Utility normal</source>
            <translation>商用電源正常</translation>
        </message>
        <message>
            <source>Utility fail</source>
            <translation>商用電源異常</translation>
        </message>
        <message>
            <source>Shutdown inactive</source>
            <translation>シャットダウン解除</translation>
        </message>
        <message>
            <source>Shutdown active</source>
            <translation>シャットダウン開始</translation>
        </message>
        <message>
            <source>Battery test command</source>
            <translation>バッテリーテストコマンド</translation>
        </message>
        <message>
            <source>Buzzer close command</source>
            <translation>ブザー切替コマンド</translation>
        </message>
        <message>
            <source>Cancel test command</source>
            <translation>テスト取消コマンド</translation>
        </message>
        <message>
            <source>Cancel shutdown command</source>
            <translation>シャットダウン取消コマンド</translation>
        </message>
        <message>
            <source>UPS shutdown command</source>
            <translation>UPSシャットダウンコマンド</translation>
        </message>
        <message>
            <source>UPS standby command</source>
            <translation>UPSスタンバイコマンド</translation>
        </message>
        <message>
            <source>Schedule start UPS command</source>
            <translation>スケジュールUPS起動コマンド</translation>
        </message>
        <message>
            <source>Schedule shutdown UPS command</source>
            <translation>スケジュールUPS停止コマンド</translation>
        </message>
        <message>
            <source>Schedule test command</source>
            <translation>スケジュールテストコマンド</translation>
        </message>
        <message>
            <source>UPS connected</source>
            <translation>UPS接続</translation>
        </message>
        <message>
            <source>UPS unconnected</source>
            <translation>UPS未接続</translation>
        </message>
        <message>
            <source>This is test SMS!</source>
            <translation>これはテストSMSです!</translation>
        </message>
        <message>
            <source>This is test Email</source>
            <translation>これはテストメールです</translation>
        </message>
        <message>
            <source>Shutdown OS</source>
            <translation>OSシャットダウン</translation>
        </message>
        <message>
            <source>Open Failed</source>
            <translation>オープン失敗</translation>
        </message>
        <message>
            <source>Communication port closed</source>
            <translation>通信ポート閉</translation>
        </message>
        <message>
            <source>COM open failed, modem is disconnected</source>
            <translation>COMオープン失敗、モデム未接続</translation>
        </message>
        <message>
            <source>Modem connection failed</source>
            <translation>モデム接続失敗</translation>
        </message>
        <message>
            <source>Modem successful connection</source>
            <translation>モデム接続成功</translation>
        </message>
        <message>
            <source>Start up UPS</source>
            <translation>UPS起動</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>OSとUPSのシャットダウン</translation>
        </message>
        <message>
            <source>UPS self-test until battery voltage low</source>
            <translation>バッテリー低下までUPS自己診断</translation>
        </message>
        <message>
            <source>UPS self-test for 10 seconds</source>
            <translation>UPS自己診断10秒</translation>
        </message>
        <message>
            <source>UPS self-test for</source>
            <translation>UPS自己診断</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>分</translation>
        </message>
        <message>
            <source>Once</source>
            <translation>1回</translation>
        </message>
        <message>
            <source>Every Day</source>
            <translation>毎日</translation>
        </message>
        <message>
            <source>Every Week</source>
            <translation>毎週</translation>
        </message>
        <message>
            <source>Every Month</source>
            <translation>毎月</translation>
        </message>
        <message>
            <source>Number of cells</source>
            <translation>セル数</translation>
        </message>
        <message>
            <source>Group of cells</source>
            <translation>セルグループ数</translation>
        </message>
        <message>
            <source>Number of Single Cells</source>
            <translation>単セル数</translation>
        </message>
        <message>
            <source>Date of Battery Installation</source>
            <translation>バッテリー設置日</translation>
        </message>
        <message>
            <source>Battery Rated Capacity(Ah)</source>
            <translation>バッテリー定格容量(Ah)</translation>
        </message>
        <message>
            <source>UPS Power(KVA)</source>
            <translation>UPS容量(KVA)</translation>
        </message>
        <message>
            <source>Cell Hight Voltage(V)</source>
            <translation>セル上限電圧(V)</translation>
        </message>
        <message>
            <source>Cell Low Terminate Voltage(V)</source>
            <translation>セル下限終止電圧(V)</translation>
        </message>
        <message>
            <source>Single Battery End of Discharge Voltage(V)</source>
            <translation>単電池放電終止電圧(V)</translation>
        </message>
        <message>
            <source>Single Battery Full Charge Voltage(V)</source>
            <translation>単電池満充電電圧(V)</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Schedule</source>
            <translation>スケジュール</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>ログファイル</translation>
        </message>
        <message>
            <source>Close File</source>
            <translation>シャットダウン記録</translation>
        </message>
        <message>
            <source>Schedule management</source>
            <translation>スケジュール管理</translation>
        </message>
        <message>
            <source>UPS Control</source>
            <translation>UPS 制御</translation>
        </message>
        <message>
            <source>Control</source>
            <translation>UPS制御</translation>
        </message>
        <message>
            <source>About</source>
            <translation>情報</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;No Communication&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;通信なし&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=yellow&gt;Connecting&lt;/font&gt;</source>
            <translation>&lt;font color=yellow&gt;接続中&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通信成功</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Communication Failure&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;通信失敗&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Open Failed&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;オープン失敗&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Battery Discharge Time</source>
            <translation>バッテリー放電時間</translation>
        </message>
        <message>
            <source>Shutdown OS Countdown</source>
            <translation>OSシャットダウンまで</translation>
        </message>
        <message>
            <source>Battery Remaining Time</source>
            <translation>バッテリー残り時間</translation>
        </message>
        <message>
            <source>Run Time:</source>
            <translation>稼働時間:</translation>
        </message>
        <message>
            <source>Port:COM</source>
            <translation>ポート:COM</translation>
        </message>
        <message>
            <source>Port:USB</source>
            <translation>ポート:USB</translation>
        </message>
        <message>
            <source>Port:</source>
            <translation>ポート:</translation>
        </message>
        <message>
            <source>Run time:</source>
            <translation>稼働時間:</translation>
        </message>
        <message>
            <source>Serial port close</source>
            <translation>シリアルポート閉</translation>
        </message>
        <message>
            <source>Serial port open failure</source>
            <translation>シリアルポートオープン失敗</translation>
        </message>
        <message>
            <source>Modem connection failure</source>
            <translation>モデム接続失敗</translation>
        </message>
        <message>
            <source>Modem connection is successful</source>
            <translation>モデム接続成功</translation>
        </message>
        <message>
            <source>SMS:</source>
            <translation>SMS:</translation>
        </message>
        <message>
            <source>Minimize(&amp;N)</source>
            <translation>最小化(&amp;N)</translation>
        </message>
        <message>
            <source>About(&amp;A)</source>
            <translation>情報(&amp;A)</translation>
        </message>
        <message>
            <source>Resume(&amp;R)</source>
            <translation>元に戻す(&amp;R)</translation>
        </message>
        <message>
            <source>Exit(&amp;Q)</source>
            <translation>終了(&amp;Q)</translation>
        </message>
        <message>
            <source>Exit</source>
            <translation>終了</translation>
        </message>
        <message>
            <source>Do you want to exit %1?</source>
            <translation>%1 を終了しますか?</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>はい</translation>
        </message>
        <message>
            <source>No</source>
            <translation>いいえ</translation>
        </message>
        <message>
            <source>The shutdown countdown of the UPS on %1 ended: the link was restarted.</source>
            <translation>UPS（%1）のシャットダウンカウントダウンを終了しました: 通信を再開しました。</translation>
        </message>
        <message>
            <source>Not sent to the UPS on %1, as the link was restarted: %2.</source>
            <translation>通信を再開したため、UPS（%1）に送信しませんでした: %2。</translation>
        </message>
        <message>
            <source>The queued shutdown was dropped: the OS shutdown was switched off.</source>
            <translation>待機中のシャットダウンを取り消しました: OSのシャットダウンがオフにされました。</translation>
        </message>
        <message>
            <source>the computer was still running %1 minutes after the shutdown command had succeeded</source>
            <translation>シャットダウンコマンドの成功から %1 分経ってもコンピューターは動作しています</translation>
        </message>
        <message>
            <source>The OS could not be shut down: %1</source>
            <translation>OS をシャットダウンできませんでした: %1</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>Tip</source>
            <translation>プロンプト</translation>
        </message>
        <message>
            <source>The application is running!</source>
            <translation>実行中のアプリケーション!</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be opened: %2</source>
            <translation>ロックファイル %1 を開けません: %2</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be locked: %2</source>
            <translation>ロックファイル %1 をロックできません: %2</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>決定する</translation>
        </message>
    </context>
    <context>
        <name>SmartHomeMsg</name>
        <message>
            <source>Widget</source>
            <translation>ウィジェット</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>閉じる</translation>
        </message>
        <message>
            <source>Shutdown the OS Countdown:</source>
            <translation>OSシャットダウンまで:</translation>
        </message>
        <message>
            <source>%1:%2:%3</source>
            <translation>%1:%2:%3</translation>
        </message>
    </context>
    <context>
        <name>Wizard</name>
        <message>
            <source>Wizard</source>
            <translation>ウィザード</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Monitor Mode:</source>
            <translation>監視モード:</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通信ポート:</translation>
        </message>
        <message>
            <source>Number of Cells:</source>
            <translation>セル数:</translation>
        </message>
        <message>
            <source>(Input Range:1~99)</source>
            <translation>(入力範囲:1~99)</translation>
        </message>
        <message>
            <source>Setup Wizard</source>
            <translation>セットアップウィザード</translation>
        </message>
        <message>
            <source>Single-phase UPS(COM)</source>
            <translation>単相UPS(COM)</translation>
        </message>
        <message>
            <source>Three-Phase UPS(COM)</source>
            <translation>三相UPS(COM)</translation>
        </message>
        <message>
            <source>Single-phase UPS(USB)</source>
            <translation>単相UPS(USB)</translation>
        </message>
        <message>
            <source>Three-phase UPS(USB)</source>
            <translation>三相UPS(USB)</translation>
        </message>
        <message>
            <source>This wizard is used to configure parameters of the communication and the number of cells, click %1 to continue.</source>
            <translation>このウィザードでは通信パラメータとセル数を設定します。「%1」をクリックして続行してください。</translation>
        </message>
        <message>
            <source>To set a specific function or parameters in detail, please click the button above the relevant section.</source>
            <translation>特定の機能やパラメータを詳しく設定するには、上部の該当するボタンをクリックしてください。</translation>
        </message>
        <message>
            <source>Communication protocols including single-phase serial protocol,three-phase serial protocol, our company single-phase USB protocol,our company three-phase USB protocol,Quorral single-phase USB protocol.</source>
            <translation>通信プロトコルには、単相シリアルプロトコル、三相シリアルプロトコル、当社単相USBプロトコル、当社三相USBプロトコル、Quorral単相USBプロトコルがあります。</translation>
        </message>
        <message>
            <source>For on-line machine, you need to set the number of batteries to get the total battery voltage section.</source>
            <translation>オンライン型UPSでは、バッテリー総電圧を求めるために、バッテリー数を設定する必要があります。</translation>
        </message>
        <message>
            <source>The settings could not be saved to %1: %2. Nothing was changed.</source>
            <translation>設定を %1 に保存できませんでした：%2。何も変更されていません。</translation>
        </message>
        <message>
            <source>The settings could not be saved: %1. Nothing was changed.</source>
            <translation>設定を保存できませんでした：%1。何も変更されていません。</translation>
        </message>
        <message>
            <source>The e-mail and SMS event choices were carried over to the new UPS family: a utility failure stays a utility failure, a low battery a low battery. A choice the new family has no event for is no longer ticked. Check them in the settings, under "Events Setting".</source>
            <translation>メールと SMS のイベント選択を意味に沿って新しい UPS の種類へ引き継ぎました。商用電源異常は商用電源異常のまま、バッテリー低下はバッテリー低下のままです。新しい種類に対応するイベントがない選択はチェックを外しました。設定の「イベント設定」で確認してください。</translation>
        </message>
    </context>
    <context>
        <name>ParamSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Tab 1</source>
            <translation>タブ 1</translation>
        </message>
        <message>
            <source>Tab 2</source>
            <translation>タブ 2</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Public Param</source>
            <translation>共通パラメータ</translation>
        </message>
        <message>
            <source>Shutdown</source>
            <translation>シャットダウン</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>メール</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>SMS</translation>
        </message>
        <message>
            <source>Battery Management</source>
            <translation>バッテリー管理</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>プロンプト</translation>
        </message>
        <message>
            <source>The SMS communication port and the UPS communication port can't be same !</source>
            <translation>SMS通信ポートとUPS通信ポートを同じにすることはできません!</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>The account and password of mail can not be empty!</source>
            <translation>メールのアカウントとパスワードは空にできません!</translation>
        </message>
        <message>
            <source>The settings could not be saved to %1: %2.

Nothing was saved; the settings files are as they were.</source>
            <translation>設定を %1 に保存できませんでした：%2。

何も保存されていません。設定ファイルは変更されていません。</translation>
        </message>
        <message>
            <source>The settings could not be saved to %1: %2.

These files could not be put back as they were: %3</source>
            <translation>設定を %1 に保存できませんでした：%2。

次のファイルを元に戻せませんでした：%3</translation>
        </message>
        <message>
            <source>The settings could not be saved: %1.

Nothing was saved; the settings files are as they were.</source>
            <translation>設定を保存できませんでした：%1。

何も保存されていません。設定ファイルは変更されていません。</translation>
        </message>
        <message>
            <source>The settings could not be saved: %1.

These files could not be put back as they were: %2</source>
            <translation>設定を保存できませんでした：%1。

次のファイルを元に戻せませんでした：%2</translation>
        </message>
    </context>
    <context>
        <name>SysSetDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Communication Port</source>
            <translation>通信ポート</translation>
        </message>
        <message>
            <source>Monitor Mode:</source>
            <translation>監視モード:</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通信ポート:</translation>
        </message>
        <message>
            <source>Public Parameters</source>
            <translation>共通パラメータ</translation>
        </message>
        <message>
            <source>Automatically Start</source>
            <translation>自動起動</translation>
        </message>
        <message>
            <source>Automatic Startup,Running in the Tray.</source>
            <translation>自動起動時はトレイで実行する。</translation>
        </message>
        <message>
            <source>Pop-up Alarm Box, Interval Time:</source>
            <translation>アラームボックスを表示、間隔:</translation>
        </message>
        <message>
            <source>Sec</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>(Minimum:10s)</source>
            <translation>(最小:10秒)</translation>
        </message>
        <message>
            <source>Data Record Time:</source>
            <translation>データ記録間隔:</translation>
        </message>
        <message>
            <source>(Minimum:30s)</source>
            <translation>(最小:30秒)</translation>
        </message>
        <message>
            <source>Close UPS Warning Time:</source>
            <translation>UPS停止の警告時間:</translation>
        </message>
        <message>
            <source>Min</source>
            <translation>分</translation>
        </message>
        <message>
            <source>Configurations</source>
            <translation>構成</translation>
        </message>
        <message>
            <source>Switching Interface Language(Need to Restart)</source>
            <translation>表示言語の切り替え(再起動が必要)</translation>
        </message>
        <message>
            <source>English</source>
            <translation>English</translation>
        </message>
        <message>
            <source>Simplified Chinese</source>
            <translation>簡体字中国語</translation>
        </message>
        <message>
            <source>Traditional Chinese</source>
            <translation>繁体字中国語</translation>
        </message>
        <message>
            <source>Japanese</source>
            <translation>日本語</translation>
        </message>
        <message>
            <source>Import External Settings File(Need to Restart):</source>
            <translation>外部設定ファイルのインポート(再起動が必要):</translation>
        </message>
        <message>
            <source>Browse</source>
            <translation>参照</translation>
        </message>
        <message>
            <source>Export Settings to File:</source>
            <translation>設定をファイルにエクスポート:</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>名前を付けて保存</translation>
        </message>
        <message>
            <source>Restore Default Settings(Need to Restart):</source>
            <translation>既定の設定に戻す(再起動が必要):</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Single-phase UPS(COM)</source>
            <translation>単相UPS(COM)</translation>
        </message>
        <message>
            <source>Three-Phase UPS(COM)</source>
            <translation>三相UPS(COM)</translation>
        </message>
        <message>
            <source>Single-phase UPS(USB)</source>
            <translation>単相UPS(USB)</translation>
        </message>
        <message>
            <source>Three-phase UPS(USB)</source>
            <translation>三相UPS(USB)</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>ヒント</translation>
        </message>
        <message>
            <source>The e-mail and SMS event choices were carried over to the new UPS family: a utility failure stays a utility failure, a low battery a low battery. A choice the new family has no event for is no longer ticked. Check them under "Events Setting".</source>
            <translation>メールと SMS のイベント選択を意味に沿って新しい UPS の種類へ引き継ぎました。商用電源異常は商用電源異常のまま、バッテリー低下はバッテリー低下のままです。新しい種類に対応するイベントがない選択はチェックを外しました。「イベント設定」で確認してください。</translation>
        </message>
    </context>
    <context>
        <name>data_thread</name>
        <message>
            <source>Log file %1 cannot be used (%2) and cannot be moved aside (%3); its rows wait.</source>
            <translation>ログファイル %1 は使用できません(%2)。退避もできません(%3)。記録は待機します。</translation>
        </message>
        <message>
            <source>Log file %1 cannot be used (%2); it was moved aside as %3 and a new file was started.</source>
            <translation>ログファイル %1 は使用できません(%2)。%3 として退避し、新しいファイルを作成しました。</translation>
        </message>
        <message>
            <source>Log row %1 dropped: %2 refuses it (%3).</source>
            <translation>ログ記録 %1 を破棄しました:%2 がこの記録を受け付けません(%3)。</translation>
        </message>
    </context>
    <context>
        <name>ShutDownSystem</name>
        <message>
            <source>the shutdown command could not be run (%1)</source>
            <translation>シャットダウンコマンドを実行できませんでした（%1）</translation>
        </message>
        <message>
            <source>the shutdown command did not finish within %1 s</source>
            <translation>シャットダウンコマンドが %1 秒以内に終了しませんでした</translation>
        </message>
        <message>
            <source>the shutdown command crashed</source>
            <translation>シャットダウンコマンドがクラッシュしました</translation>
        </message>
        <message>
            <source>the shutdown command exited with status %1</source>
            <translation>シャットダウンコマンドがステータス %1 で終了しました</translation>
        </message>
    </context>
    <context>
        <name>serial</name>
        <message>
            <source>The queued shutdown was dropped: the UPS says the mains are on.</source>
            <translation>待機中のシャットダウンを取り消しました: UPSが商用電源の復旧を報告しました。</translation>
        </message>
        <message>
            <source>The UPS could not be sent its command: %1</source>
            <translation>UPSにコマンドを送信できませんでした: %1</translation>
        </message>
        <message>
            <source>the port cannot be opened (check the cable and the port in the settings)</source>
            <translation>ポートを開けません（ケーブルと設定のポートを確認してください）</translation>
        </message>
        <message>
            <source>writing to the port failed (check the cable)</source>
            <translation>ポートへの書き込みに失敗しました（ケーブルを確認してください）</translation>
        </message>
        <message>
            <source>the USB UPS cannot be found (check the cable)</source>
            <translation>USB UPSが見つかりません（ケーブルを確認してください）</translation>
        </message>
        <message>
            <source>writing to the USB UPS failed (check the cable)</source>
            <translation>USB UPSへの書き込みに失敗しました（ケーブルを確認してください）</translation>
        </message>
        <message>
            <source>the USB UPS did not answer the request (check the cable)</source>
            <translation>USB UPSが要求に応答しませんでした（ケーブルを確認してください）</translation>
        </message>
        <message>
            <source>the request's length %1 is outside what the UPS can be asked (%2 to %3)</source>
            <translation>要求の長さ %1 はUPSに要求できる範囲（%2～%3）を超えています</translation>
        </message>
    </context>
    <context>
        <name>DataChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>DynamicChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>RTSingleGraphForm</name>
        <message>
            <source>%</source>
            <translation>%</translation>
        </message>
        <message>
            <source>C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>Hz</source>
            <translation>Hz</translation>
        </message>
    </context>
    <context>
        <name>RTThreeGraphForm</name>
        <message>
            <source>Input</source>
            <translation>入力</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>出力</translation>
        </message>
        <message>
            <source>Bypass</source>
            <translation>バイパス</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>負荷</translation>
        </message>
        <message>
            <source>Input Information</source>
            <translation>入力情報</translation>
        </message>
        <message>
            <source>Output Information</source>
            <translation>出力情報</translation>
        </message>
        <message>
            <source>Bypass Information</source>
            <translation>バイパス情報</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>負荷率</translation>
        </message>
    </context>
    <context>
        <name>RDSingleForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>通信なし</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>接続中</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通信成功</translation>
        </message>
        <message>
            <source>Communication Failure</source>
            <translation>通信失敗</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>切断中</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通信状態</translation>
        </message>
    </context>
    <context>
        <name>RDThreeForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>入力電圧</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>入力周波数</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>出力電圧</translation>
        </message>
        <message>
            <source>Load Percentage</source>
            <translation>負荷率</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>出力周波数</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>バイパス電圧</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>バイパス周波数</translation>
        </message>
    </context>
    <context>
        <name>RTStateForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>通信なし</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>接続中</translation>
        </message>
        <message>
            <source>Successful</source>
            <translation>成功</translation>
        </message>
        <message>
            <source>Failed</source>
            <translation>失敗</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>切断中</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>状態</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>アラーム</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通信状態</translation>
        </message>
        <message>
            <source>Battery Status</source>
            <translation>バッテリー状態</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>バイパスモード</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>バッテリーモード</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>商用電源モード</translation>
        </message>
        <message>
            <source>Battery Normal</source>
            <translation>バッテリー正常</translation>
        </message>
    </context>
    <context>
        <name>RateForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>装置情報</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>定格情報</translation>
        </message>
        <message>
            <source>Output Source</source>
            <translation>出力ソース</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>バッテリーモード</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>商用電源モード</translation>
        </message>
    </context>
    <context>
        <name>ThreeRateForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>装置情報</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>定格情報</translation>
        </message>
    </context>
    <context>
        <name>BatterySetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Tip:Used to calculate the battery remaining capacity and remaining time</source>
            <translation>ヒント:バッテリーの残容量と残り時間の計算に使用します</translation>
        </message>
        <message>
            <source>Group of Cells</source>
            <translation>バッテリー列数</translation>
        </message>
        <message>
            <source>(Input Range:1~99)</source>
            <translation>(入力範囲:1~99)</translation>
        </message>
        <message>
            <source>Number of Cells</source>
            <translation>セル数</translation>
        </message>
        <message>
            <source>Enable Battery Management</source>
            <translation>バッテリー管理を有効にする</translation>
        </message>
        <message>
            <source>Basic Parameter</source>
            <translation>基本パラメータ</translation>
        </message>
        <message>
            <source>UPS Power(KVA)</source>
            <translation>UPS容量(KVA)</translation>
        </message>
        <message>
            <source>(Input Range:0.1~1000)</source>
            <translation>(入力範囲:0.1~1000)</translation>
        </message>
        <message>
            <source>Battery Rated Capacity(Ah)</source>
            <translation>バッテリー定格容量(Ah)</translation>
        </message>
        <message>
            <source>(Input Range:1~250)</source>
            <translation>(入力範囲:1~250)</translation>
        </message>
        <message>
            <source>Date of Battery Installation</source>
            <translation>バッテリー設置日</translation>
        </message>
        <message>
            <source>(YYYY/MM/DD)</source>
            <translation>(年/月/日)</translation>
        </message>
        <message>
            <source>Cell Battery Full Charge Voltage(V)</source>
            <translation>セル満充電電圧(V)</translation>
        </message>
        <message>
            <source>(Input Range:0.01~99.99) </source>
            <translation>(入力範囲:0.01~99.99) </translation>
        </message>
        <message>
            <source>Cell Battery End of Discharge Voltage(V)</source>
            <translation>セル放電終止電圧(V)</translation>
        </message>
        <message>
            <source>Constant Current Discharge Table</source>
            <translation>定電流放電表</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>デフォルト</translation>
        </message>
        <message>
            <source>User-Defined</source>
            <translation>ユーザー定義</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
    </context>
    <context>
        <name>BatteryTableForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>Cell Hight Voltage(V)</source>
            <translation>セル高終止電圧(V)</translation>
        </message>
        <message>
            <source>(Input Range:0.01~99.99) </source>
            <translation>(入力範囲:0.01~99.99) </translation>
        </message>
        <message>
            <source>Cell Low Terminate Voltage(V)</source>
            <translation>セル低終止電圧(V)</translation>
        </message>
        <message>
            <source>Constant Current Discharge Table</source>
            <translation>定電流放電表</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>時間</translation>
        </message>
        <message>
            <source>Battery Hight Current</source>
            <translation>バッテリー高終止電流</translation>
        </message>
        <message>
            <source>Battery Low Terminate Current</source>
            <translation>バッテリー低終止電流</translation>
        </message>
        <message>
            <source>15min</source>
            <translation>15分</translation>
        </message>
        <message>
            <source>30min</source>
            <translation>30分</translation>
        </message>
        <message>
            <source>60min</source>
            <translation>60分</translation>
        </message>
        <message>
            <source>90min</source>
            <translation>90分</translation>
        </message>
        <message>
            <source>2hrs</source>
            <translation>2時間</translation>
        </message>
        <message>
            <source>3hrs</source>
            <translation>3時間</translation>
        </message>
        <message>
            <source>4hrs</source>
            <translation>4時間</translation>
        </message>
        <message>
            <source>5hrs</source>
            <translation>5時間</translation>
        </message>
        <message>
            <source>6hrs</source>
            <translation>6時間</translation>
        </message>
        <message>
            <source>8hrs</source>
            <translation>8時間</translation>
        </message>
        <message>
            <source>10hrs</source>
            <translation>10時間</translation>
        </message>
        <message>
            <source>20hrs</source>
            <translation>20時間</translation>
        </message>
        <message>
            <source>If there is no corresponding parameter, use the value 0</source>
            <translation>該当するパラメータがない場合は0を入力してください</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
    </context>
    <context>
        <name>BlobEditer</name>
        <message>
            <source>Binary data</source>
            <translation>バイナリデータ</translation>
        </message>
    </context>
    <context>
        <name>AboutDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>&lt;u&gt;User Manual&lt;/u&gt;</source>
            <translation>&lt;u&gt;ユーザーマニュアル&lt;/u&gt;</translation>
        </message>
        <message>
            <source>Quick Set</source>
            <translation>クイック設定</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>SysSetDialog</name>
        <message>
            <source>Parameter Settings</source>
            <translation>パラメータ設定</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>はい</translation>
        </message>
        <message>
            <source>No</source>
            <translation>いいえ</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>開く</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>名前を付けて保存</translation>
        </message>
        <message>
            <source>Configuration File(*.zip)</source>
            <translation>設定ファイル(*.zip)</translation>
        </message>
        <message>
            <source>The current configuration will be lost if restore default configuration,confirm to continue?</source>
            <translation>既定の設定に戻すと現在の設定は失われます。続行しますか？</translation>
        </message>
        <message>
            <source>The current configuration will be lost  if use this configuration file,confirm to continue?</source>
            <translation>この設定ファイルを使うと現在の設定は失われます。続行しますか？</translation>
        </message>
        <message>
            <source>The imported settings run this command before the computer shuts down:

%1

Keep the external program switched on?</source>
            <translation>インポートした設定は、コンピューターのシャットダウン前に次のコマンドを実行します：

%1

外部プログラムを有効のままにしますか？</translation>
        </message>
        <message>
            <source>The imported settings hold UPS commands that are sent to the UPS at every start:

%1

Import them?</source>
            <translation>インポートした設定には、起動のたびに UPS へ送られるコマンドが含まれています：

%1

これらをインポートしますか？</translation>
        </message>
        <message>
            <source>(the commands could not be read)</source>
            <translation>（コマンドを読み取れませんでした）</translation>
        </message>
    </context>
    <context>
        <name>SettingsArchive</name>
        <message>
            <source>The archive's file "%1" could not be unpacked: %2.</source>
            <translation>アーカイブ内のファイル「%1」を展開できませんでした: %2。</translation>
        </message>
        <message>
            <source>The settings folder could not be written (%1); it was left as it was.</source>
            <translation>設定フォルダーに書き込めませんでした（%1）。元のままです。</translation>
        </message>
        <message>
            <source>The settings file %1 could not be read: %2.</source>
            <translation>設定ファイル %1 を読み込めませんでした: %2。</translation>
        </message>
        <message>
            <source>The archive %1 could not be written: %2.</source>
            <translation>アーカイブ %1 を書き込めませんでした: %2。</translation>
        </message>
        <message>
            <source>No archive name was given.</source>
            <translation>アーカイブ名が指定されていません。</translation>
        </message>
        <message>
            <source>There are no settings files to export.</source>
            <translation>エクスポートする設定ファイルがありません。</translation>
        </message>
        <message>
            <source>The archive %1 could not be created.</source>
            <translation>アーカイブ %1 を作成できませんでした。</translation>
        </message>
        <message>
            <source>The archive %1 could not be written.</source>
            <translation>アーカイブ %1 を書き込めませんでした。</translation>
        </message>
        <message>
            <source>The settings file %1 could not be packed.</source>
            <translation>設定ファイル %1 をアーカイブに入れられませんでした。</translation>
        </message>
        <message>
            <source>%1 is not a settings archive or could not be read.</source>
            <translation>%1 は設定アーカイブではないか、読み取れません。</translation>
        </message>
        <message>
            <source>The archive %1 is damaged.</source>
            <translation>アーカイブ %1 は壊れています。</translation>
        </message>
        <message>
            <source>The archive holds "%1", which lies outside the settings folder.</source>
            <translation>アーカイブ内の「%1」は設定フォルダーの外を指しています。</translation>
        </message>
        <message>
            <source>The archive holds "%1", a symbolic link.</source>
            <translation>アーカイブ内の「%1」はシンボリックリンクです。</translation>
        </message>
        <message>
            <source>The archive holds "%1", which is too large for a settings file.</source>
            <translation>アーカイブ内の「%1」は設定ファイルとしては大きすぎます。</translation>
        </message>
        <message>
            <source>The archive is too large for a settings archive.</source>
            <translation>設定アーカイブとしては大きすぎます。</translation>
        </message>
        <message>
            <source>The archive %1 holds no settings files.</source>
            <translation>アーカイブ %1 には設定ファイルがありません。</translation>
        </message>
        <message>
            <source>command %1, parameter %2</source>
            <translation>コマンド %1、パラメータ %2</translation>
        </message>
        <message>
            <source>The archive's file "%1" clashes with a folder or file in the settings folder.</source>
            <translation>アーカイブ内のファイル「%1」は設定フォルダー内のフォルダーまたはファイルと衝突します。</translation>
        </message>
        <message>
            <source>The settings folder could not be written.</source>
            <translation>設定フォルダーに書き込めませんでした。</translation>
        </message>
        <message>
            <source>The settings folder could not be written; it was left as it was.</source>
            <translation>設定フォルダーに書き込めませんでした。内容は変更されていません。</translation>
        </message>
        <message>
            <source>These settings files could not be deleted: %1</source>
            <translation>次の設定ファイルを削除できませんでした：%1</translation>
        </message>
        <message>
            <source>The archive holds %1 entries; a settings archive holds at most %2.</source>
            <translation>アーカイブには %1 個のエントリがあります。設定アーカイブに入れられるのは %2 個までです。</translation>
        </message>
        <message>
            <source>The archive holds "%1", more than %2 folders deep.</source>
            <translation>アーカイブ内の「%1」はフォルダーの階層が %2 段を超えています。</translation>
        </message>
        <message>
            <source>The archive %1 is damaged: "%2" does not read back as it was packed.</source>
            <translation>アーカイブ %1 は壊れています。「%2」を格納時の内容どおりに読み出せません。</translation>
        </message>
        <message>
            <source>The archive's file "%1" would be written through the symbolic link "%2" in the settings folder.</source>
            <translation>アーカイブ内のファイル「%1」は設定フォルダー内のシンボリックリンク「%2」を通して書き込まれることになります。</translation>
        </message>
        <message>
            <source>Nothing was imported; the settings are as they were.</source>
            <translation>何もインポートされていません。設定は変更されていません。</translation>
        </message>
        <message>
            <source>The default settings take effect at the next start of the program. Until then, no other change of the settings is saved.</source>
            <translation>既定の設定はプログラムの次回起動時に有効になります。それまでは、設定のその他の変更は保存されません。</translation>
        </message>
        <message>
            <source>The imported settings take effect at the next start of the program. Until then, no other change of the settings is saved.</source>
            <translation>インポートした設定はプログラムの次回起動時に有効になります。それまでは、設定のその他の変更は保存されません。</translation>
        </message>
        <message>
            <source>Nothing was saved. The restored or imported settings take effect at the next start of the program, and until then no other change of the settings is saved.</source>
            <translation>何も保存されていません。復元またはインポートした設定はプログラムの次回起動時に有効になり、それまでは設定のその他の変更は保存されません。</translation>
        </message>
        <message>
            <source>Nothing was exported.</source>
            <translation>何もエクスポートされませんでした。</translation>
        </message>
    </context>
    <context>
        <name>ControlDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>UPS Control</source>
            <translation>UPS制御</translation>
        </message>
        <message>
            <source>Battery Test 10 Seconds</source>
            <translation>バッテリーテスト10秒</translation>
        </message>
        <message>
            <source>Battery Low Voltage Test</source>
            <translation>バッテリー低電圧テスト</translation>
        </message>
        <message>
            <source>Switch Buzzer</source>
            <translation>ブザー切替</translation>
        </message>
        <message>
            <source>Cancel Test</source>
            <translation>テスト取消</translation>
        </message>
        <message>
            <source>Cancel Shutdown</source>
            <translation>シャットダウン取消</translation>
        </message>
        <message>
            <source>Battery Test</source>
            <translation>バッテリーテスト</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>OSとUPSをシャットダウン</translation>
        </message>
        <message>
            <source>(1-99) Minute(s)</source>
            <translation>(1-99) 分</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Battery test 10 seconds ?</source>
            <translation>バッテリーテスト10秒を実行しますか？</translation>
        </message>
        <message>
            <source>Battery low voltage test ?</source>
            <translation>バッテリー低電圧テストを実行しますか？</translation>
        </message>
        <message>
            <source>Switch buzzer?</source>
            <translation>ブザーを切り替えますか？</translation>
        </message>
        <message>
            <source>Cancel test ?</source>
            <translation>テストを取り消しますか？</translation>
        </message>
        <message>
            <source>Cancel shutdown ?</source>
            <translation>シャットダウンを取り消しますか？</translation>
        </message>
        <message>
            <source>Battery test</source>
            <translation>バッテリーテスト</translation>
        </message>
        <message>
            <source>minutes</source>
            <translation>分</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS ?</source>
            <translation>OSとUPSをシャットダウンしますか？</translation>
        </message>
    </context>
    <context>
        <name>OFFSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Shutdown Parameters</source>
            <translation>シャットダウンパラメータ</translation>
        </message>
        <message>
            <source>Shutdown Operation System</source>
            <translation>OSをシャットダウン</translation>
        </message>
        <message>
            <source>Battery Low Time:</source>
            <translation>バッテリー低下時間：</translation>
        </message>
        <message>
            <source>Min</source>
            <translation>分</translation>
        </message>
        <message>
            <source>Utility Fail Time:</source>
            <translation>商用電源異常時間：</translation>
        </message>
        <message>
            <source>Shutdown UPS Output</source>
            <translation>UPS出力を停止</translation>
        </message>
        <message>
            <source>Shutdown UPS Delay Time:</source>
            <translation>UPS停止遅延時間：</translation>
        </message>
        <message>
            <source>Additional Parameters</source>
            <translation>追加パラメータ</translation>
        </message>
        <message>
            <source>Select Path to Save All Open Documents</source>
            <translation>開いている文書の保存先を選択</translation>
        </message>
        <message>
            <source>Browse</source>
            <translation>参照</translation>
        </message>
        <message>
            <source>Execute External Program</source>
            <translation>外部プログラムを実行</translation>
        </message>
        <message>
            <source>Max Running Time:</source>
            <translation>最大実行時間：</translation>
        </message>
        <message>
            <source>Select the path to save</source>
            <translation>保存先を選択</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>開く</translation>
        </message>
        <message>
            <source>Runs: %1</source>
            <translation>実行内容：%1</translation>
        </message>
        <message>
            <source>The path contains a blank: put it in quotes to run it as one program.</source>
            <translation>パスに空白があります：一つのプログラムとして実行するには引用符で囲んでください。</translation>
        </message>
    </context>
    <context>
        <name>CloseDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>The Last Shutdown Time:</source>
            <translation>前回のシャットダウン時刻：</translation>
        </message>
        <message>
            <source>The Last Number(s) of Closed File:</source>
            <translation>前回閉じたファイル数：</translation>
        </message>
        <message>
            <source>The Last Number(s) of Saved File:</source>
            <translation>前回保存したファイル数：</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>NextSheduleDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Time schedule</source>
            <translation>週間スケジュール</translation>
        </message>
        <message>
            <source>Special schedule</source>
            <translation>特別スケジュール</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>追加</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Next Time Shutdown:</source>
            <translation>次回シャットダウン：</translation>
        </message>
        <message>
            <source>Next Time Startup:</source>
            <translation>次回起動：</translation>
        </message>
        <message>
            <source>Next Time Selftest:</source>
            <translation>次回セルフテスト：</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Time of shutdown</source>
            <translation>シャットダウン時刻</translation>
        </message>
        <message>
            <source>Time of startup</source>
            <translation>起動時刻</translation>
        </message>
        <message>
            <source>Sun.</source>
            <translation>日</translation>
        </message>
        <message>
            <source>Mon.</source>
            <translation>月</translation>
        </message>
        <message>
            <source>Tues.</source>
            <translation>火</translation>
        </message>
        <message>
            <source>Wed.</source>
            <translation>水</translation>
        </message>
        <message>
            <source>Thur.</source>
            <translation>木</translation>
        </message>
        <message>
            <source>Fri.</source>
            <translation>金</translation>
        </message>
        <message>
            <source>Sat.</source>
            <translation>土</translation>
        </message>
        <message>
            <source>&lt;&lt;Start up UPS &gt;&gt;</source>
            <translation>&lt;&lt;UPS起動 &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;Shut down UPS &gt;&gt;</source>
            <translation>&lt;&lt;UPS停止済 &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;Shutdown UPS &gt;&gt;</source>
            <translation>&lt;&lt;UPS停止 &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;Low test &gt;&gt;</source>
            <translation>&lt;&lt;低電圧テスト &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;UPS selftest 10s&gt;&gt; </source>
            <translation>&lt;&lt;UPSセルフテスト10秒&gt;&gt; </translation>
        </message>
        <message>
            <source>&lt;&lt;UPS selftest 10s&gt;&gt;</source>
            <translation>&lt;&lt;UPSセルフテスト10秒&gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;UPS selftest </source>
            <translation>&lt;&lt;UPSセルフテスト </translation>
        </message>
        <message>
            <source>minute(s)&gt;&gt; </source>
            <translation>分&gt;&gt; </translation>
        </message>
        <message>
            <source>Once</source>
            <translation>1回</translation>
        </message>
        <message>
            <source>Every day</source>
            <translation>毎日</translation>
        </message>
        <message>
            <source>Every week</source>
            <translation>毎週</translation>
        </message>
        <message>
            <source>Every month</source>
            <translation>毎月</translation>
        </message>
        <message>
            <source>The schedule could not be stored, so nothing of it was changed: %1</source>
            <translation>スケジュールを保存できなかったため、何も変更されていません：%1</translation>
        </message>
    </context>
    <context>
        <name>TastSchelDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Task Date:</source>
            <translation>タスク日時：</translation>
        </message>
        <message>
            <source>Frequency</source>
            <translation>頻度</translation>
        </message>
        <message>
            <source>Once</source>
            <translation>1回</translation>
        </message>
        <message>
            <source>Every Day</source>
            <translation>毎日</translation>
        </message>
        <message>
            <source>Every Week</source>
            <translation>毎週</translation>
        </message>
        <message>
            <source>Every Month</source>
            <translation>毎月</translation>
        </message>
        <message>
            <source>Task</source>
            <translation>タスク</translation>
        </message>
        <message>
            <source>Startup UPS</source>
            <translation>UPS起動</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>OSとUPSをシャットダウン</translation>
        </message>
        <message>
            <source>Battery Low Voltage Test</source>
            <translation>バッテリー低電圧テスト</translation>
        </message>
        <message>
            <source>Battery Test 10 Seconds</source>
            <translation>バッテリーテスト10秒</translation>
        </message>
        <message>
            <source>Battery Test</source>
            <translation>バッテリーテスト</translation>
        </message>
        <message>
            <source>(1-99) Minute(s)</source>
            <translation>(1-99) 分</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Tast management</source>
            <translation>タスク管理</translation>
        </message>
    </context>
    <context>
        <name>TimeDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>クリア</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Time Setting</source>
            <translation>時刻設定</translation>
        </message>
    </context>
    <context>
        <name>SMSDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>SMS Communication</source>
            <translation>SMS通信</translation>
        </message>
        <message>
            <source>label:</source>
            <translation>ラベル:</translation>
        </message>
        <message>
            <source>Communication Status</source>
            <translation>通信状態</translation>
        </message>
        <message>
            <source>Module Type</source>
            <translation>モジュール型番</translation>
        </message>
        <message>
            <source>Operators</source>
            <translation>通信事業者</translation>
        </message>
        <message>
            <source>Module Manufacturers</source>
            <translation>モジュールメーカー</translation>
        </message>
        <message>
            <source>The Signal Quality</source>
            <translation>信号品質</translation>
        </message>
        <message>
            <source>Software Version</source>
            <translation>ソフトウェアバージョン</translation>
        </message>
        <message>
            <source>Short Message Center Address</source>
            <translation>SMSセンターアドレス</translation>
        </message>
        <message>
            <source>Serial port close</source>
            <translation>シリアルポート閉</translation>
        </message>
        <message>
            <source>Serial port open failure</source>
            <translation>シリアルポートを開けません</translation>
        </message>
        <message>
            <source>Modem connection failure</source>
            <translation>モデム接続失敗</translation>
        </message>
        <message>
            <source>Communication OK</source>
            <translation>通信正常</translation>
        </message>
        <message>
            <source>Unknown</source>
            <translation>不明</translation>
        </message>
    </context>
    <context>
        <name>SMSSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>SMS-enabled</source>
            <translation>SMSを有効にする</translation>
        </message>
        <message>
            <source>SMS Setting</source>
            <translation>SMS設定</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通信ポート:</translation>
        </message>
        <message>
            <source>Modem Type:</source>
            <translation>モデムの種類:</translation>
        </message>
        <message>
            <source>Phone No</source>
            <translation>電話番号</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>追加</translation>
        </message>
        <message>
            <source>Modify</source>
            <translation>変更</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Events Setting</source>
            <translation>イベント設定</translation>
        </message>
        <message>
            <source>Test Phone No.:</source>
            <translation>テスト電話番号:</translation>
        </message>
        <message>
            <source>Send</source>
            <translation>送信</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>ヒント</translation>
        </message>
        <message>
            <source>Please input the test phone NO.!</source>
            <translation>テスト電話番号を入力してください!</translation>
        </message>
        <message>
            <source>The SMS communication port and the UPS communication port can't be same !</source>
            <translation>SMS通信ポートとUPS通信ポートを同じにすることはできません!</translation>
        </message>
        <message>
            <source>The SMS settings could not be saved, so no test SMS is sent.</source>
            <translation>SMS設定を保存できなかったため、テストSMSは送信されません。</translation>
        </message>
        <message>
            <source>Add Phone Number</source>
            <translation>電話番号の追加</translation>
        </message>
        <message>
            <source>Modify Phone Number</source>
            <translation>電話番号の変更</translation>
        </message>
        <message>
            <source>SMS alarms are off, so no test SMS is sent.</source>
            <translation>SMS 警報がオフのため、テスト SMS は送信しません。</translation>
        </message>
        <message>
            <source>No event is ticked under "Events Setting": only notices (communication, commands,
schedules) will be sent, not a mains failure or a low battery.</source>
            <translation>「イベント設定」でイベントが選ばれていません。送られるのは通知（通信、コマンド、
スケジュール）だけで、商用電源異常やバッテリー低下は送られません。</translation>
        </message>
    </context>
    <context>
        <name>SmsPhoneDlg</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Phone No:</source>
            <translation>電話番号:</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Please input the phone number!</source>
            <translation>電話番号を入力してください!</translation>
        </message>
    </context>
    <context>
        <name>EventSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Select all</source>
            <translation>すべて選択</translation>
        </message>
        <message>
            <source>Cancel all</source>
            <translation>すべて解除</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Event Setting</source>
            <translation>イベント設定</translation>
        </message>
    </context>
    <context>
        <name>EmailDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Email-enabled</source>
            <translation>メールを有効にする</translation>
        </message>
        <message>
            <source>Sender Set</source>
            <translation>送信者設定</translation>
        </message>
        <message>
            <source>Sender Display Name:</source>
            <translation>送信者の表示名:</translation>
        </message>
        <message>
            <source>Sender Email Address:</source>
            <translation>送信者のメールアドレス:</translation>
        </message>
        <message>
            <source>SMTP Server Address:</source>
            <translation>SMTPサーバーアドレス:</translation>
        </message>
        <message>
            <source>SMTP Server Port:</source>
            <translation>SMTPサーバーポート:</translation>
        </message>
        <message>
            <source>Server Requires Password Authentication</source>
            <translation>サーバーはパスワード認証が必要</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Test</source>
            <translation>テスト</translation>
        </message>
        <message>
            <source>Email Address</source>
            <translation>メールアドレス</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>追加</translation>
        </message>
        <message>
            <source>Modify</source>
            <translation>変更</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Events Setting</source>
            <translation>イベント設定</translation>
        </message>
        <message>
            <source>Sending Daily Data Report Time(HH:MM:SS)</source>
            <translation>日次データレポート送信時刻(時:分:秒)</translation>
        </message>
        <message>
            <source>Sending Monthly Event Report Date</source>
            <translation>月次イベントレポート送信日</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>ヒント</translation>
        </message>
        <message>
            <source>The form of email user is error !</source>
            <translation>メールアドレスの形式が正しくありません!</translation>
        </message>
        <message>
            <source>The "Sender Set" tab can't be empty!</source>
            <translation>「送信者設定」欄は空にできません!</translation>
        </message>
        <message>
            <source>The e-mail settings could not be saved, so no test mail is sent.</source>
            <translation>メール設定を保存できなかったため、テストメールは送信されません。</translation>
        </message>
        <message>
            <source>Login Information</source>
            <translation>ログイン情報</translation>
        </message>
        <message>
            <source>Add Email Address</source>
            <translation>メールアドレスの追加</translation>
        </message>
        <message>
            <source>Modify Email Address</source>
            <translation>メールアドレスの変更</translation>
        </message>
        <message>
            <source>E-mail alarms are off, so no test mail is sent.</source>
            <translation>メール警報がオフのため、テストメールは送信しません。</translation>
        </message>
        <message>
            <source>No event is ticked under "Events Setting": only notices (communication, commands,
schedules) will be sent, not a mains failure or a low battery.</source>
            <translation>「イベント設定」でイベントが選ばれていません。送られるのは通知（通信、コマンド、
スケジュール）だけで、商用電源異常やバッテリー低下は送られません。</translation>
        </message>
    </context>
    <context>
        <name>EmailUserDlg</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Address:</source>
            <translation>アドレス:</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>ヒント</translation>
        </message>
        <message>
            <source>The form of address is error !</source>
            <translation>アドレスの形式が正しくありません!</translation>
        </message>
    </context>
    <context>
        <name>authDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Login Information</source>
            <translation>ログイン情報</translation>
        </message>
        <message>
            <source>Account Name:</source>
            <translation>アカウント名:</translation>
        </message>
        <message>
            <source>Password:</source>
            <translation>パスワード:</translation>
        </message>
        <message>
            <source>Use a Secure Password Authentication</source>
            <translation>安全なパスワード認証を使用する</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>ヒント</translation>
        </message>
        <message>
            <source>The content can't be empty,the length is not more than 100.</source>
            <translation>内容は空にできません。長さは100文字以内です。</translation>
        </message>
        <message>
            <source>The content can't be empty,the length is not more than 32.</source>
            <translation>内容は空にできません。長さは32文字以内です。</translation>
        </message>
    </context>
    <context>
        <name>TphAnalogDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>日付選択:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>消去 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>印刷</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>ファイルを開けませんでした</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日付/時刻</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>名前を付けて保存</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日時</translation>
        </message>
        <message>
            <source>InputVoltR</source>
            <translation>入力電圧R</translation>
        </message>
        <message>
            <source>InputVoltS</source>
            <translation>入力電圧S</translation>
        </message>
        <message>
            <source>InputVoltT</source>
            <translation>入力電圧T</translation>
        </message>
        <message>
            <source>BypassVoltR</source>
            <translation>バイパス電圧R</translation>
        </message>
        <message>
            <source>BypassVoltS</source>
            <translation>バイパス電圧S</translation>
        </message>
        <message>
            <source>BypassVoltT</source>
            <translation>バイパス電圧T</translation>
        </message>
        <message>
            <source>OutputVoltR</source>
            <translation>出力電圧R</translation>
        </message>
        <message>
            <source>OutputVoltS</source>
            <translation>出力電圧S</translation>
        </message>
        <message>
            <source>OutputVoltT</source>
            <translation>出力電圧T</translation>
        </message>
        <message>
            <source>LoadR</source>
            <translation>負荷R</translation>
        </message>
        <message>
            <source>LoadS</source>
            <translation>負荷S</translation>
        </message>
        <message>
            <source>LoadT</source>
            <translation>負荷T</translation>
        </message>
        <message>
            <source>BatteryVolt</source>
            <translation>バッテリー電圧</translation>
        </message>
        <message>
            <source>BatteryCapacity</source>
            <translation>バッテリー容量</translation>
        </message>
        <message>
            <source>BatRemainTime</source>
            <translation>バッテリー残り時間</translation>
        </message>
        <message>
            <source>BatDisChargeCur</source>
            <translation>バッテリー放電電流</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>温度</translation>
        </message>
        <message>
            <source>InputFreq</source>
            <translation>入力周波数</translation>
        </message>
        <message>
            <source>BypassFreq</source>
            <translation>バイパス周波数</translation>
        </message>
        <message>
            <source>OutputFreq</source>
            <translation>出力周波数</translation>
        </message>
    </context>
    <context>
        <name>SphAnalogDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>日付選択:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>消去 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>印刷</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>ファイルを開けませんでした</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日付/時刻</translation>
        </message>
        <message>
            <source>Save as</source>
            <translation>名前を付けて保存</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>名前を付けて保存</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日時</translation>
        </message>
        <message>
            <source>InputVolt</source>
            <translation>入力電圧</translation>
        </message>
        <message>
            <source>InputUnnormalVolt</source>
            <translation>入力異常電圧</translation>
        </message>
        <message>
            <source>OutputVolt</source>
            <translation>出力電圧</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>負荷</translation>
        </message>
        <message>
            <source>InputFreq</source>
            <translation>入力周波数</translation>
        </message>
        <message>
            <source>BatteryVolt</source>
            <translation>バッテリー電圧</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>温度</translation>
        </message>
        <message>
            <source>BatteryCapacity</source>
            <translation>バッテリー容量</translation>
        </message>
        <message>
            <source>BatRemainingtime</source>
            <translation>バッテリー残り時間</translation>
        </message>
    </context>
    <context>
        <name>SpheventDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>日付選択:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>消去 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>印刷</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>ファイルを開けませんでした</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日付/時刻</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>名前を付けて保存</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日時</translation>
        </message>
        <message>
            <source>Event description</source>
            <translation>イベントの説明</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>イベント</translation>
        </message>
    </context>
    <context>
        <name>SPhSMSDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>日付選択:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>消去 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>印刷</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>ファイルを開けませんでした</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日付/時刻</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>名前を付けて保存</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日時</translation>
        </message>
        <message>
            <source>User</source>
            <translation>ユーザー</translation>
        </message>
        <message>
            <source>Event description</source>
            <translation>イベントの説明</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>イベント</translation>
        </message>
    </context>
    <context>
        <name>LogViewerDialog</name>
        <message>
            <source>The file is damaged; unreadable rows are not shown.</source>
            <translation>ファイル破損：読み取れない行は表示しません。</translation>
        </message>
    </context>
    <context>
        <name>TableWidget</name>
        <message>
            <source>Current page:</source>
            <translation>現在のページ:</translation>
        </message>
        <message>
            <source>All pages:0</source>
            <translation>全ページ:0</translation>
        </message>
        <message>
            <source>Total:</source>
            <translation>全</translation>
        </message>
        <message>
            <source>pages</source>
            <translation>ページ</translation>
        </message>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>clearDialog</name>
        <message>
            <source>Tip</source>
            <translation>ヒント</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Records?</source>
            <translation>の記録?</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>One Month Ago</source>
            <translation>1か月前</translation>
        </message>
        <message>
            <source>Three Month Ago</source>
            <translation>3か月前</translation>
        </message>
        <message>
            <source>Six Month Ago</source>
            <translation>6か月前</translation>
        </message>
        <message>
            <source>One Year Ago</source>
            <translation>1年前</translation>
        </message>
        <message>
            <source>All</source>
            <translation>すべて</translation>
        </message>
        <message>
            <source>Are you sure to delete one month ago record?</source>
            <translation>1か月前の記録を削除しますか?</translation>
        </message>
        <message>
            <source>Are you sure to delete three month ago record?</source>
            <translation>3か月前の記録を削除しますか?</translation>
        </message>
        <message>
            <source>Are you sure to delete six month ago record?</source>
            <translation>6か月前の記録を削除しますか?</translation>
        </message>
        <message>
            <source>Are you sure to delete one year ago record?</source>
            <translation>1年前の記録を削除しますか?</translation>
        </message>
        <message>
            <source>Are you sure to delete all record?</source>
            <translation>すべての記録を削除しますか?</translation>
        </message>
    </context>
    <context>
        <name>QDebugForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>Play Mode:</source>
            <translation>表示モード:</translation>
        </message>
        <message>
            <source>Manual</source>
            <translation>手動</translation>
        </message>
        <message>
            <source>Automatic</source>
            <translation>自動</translation>
        </message>
        <message>
            <source>Select Type:</source>
            <translation>種類選択:</translation>
        </message>
        <message>
            <source>Refresh</source>
            <translation>更新</translation>
        </message>
        <message>
            <source>Print</source>
            <translation>印刷</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>名前を付けて保存</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日付/時刻</translation>
        </message>
        <message>
            <source>State</source>
            <translation>状態</translation>
        </message>
        <message>
            <source>Command</source>
            <translation>コマンド</translation>
        </message>
        <message>
            <source>Note</source>
            <translation>注記</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>ファイルを開けませんでした</translation>
        </message>
    </context>
    <context>
        <name>DASDialog</name>
        <message>
            <source>Dialog</source>
            <translation>ダイアログ</translation>
        </message>
        <message>
            <source>Tab 1</source>
            <translation>タブ 1</translation>
        </message>
        <message>
            <source>Tab 2</source>
            <translation>タブ 2</translation>
        </message>
        <message>
            <source>Event Log</source>
            <translation>イベントログ</translation>
        </message>
        <message>
            <source>Data Log</source>
            <translation>データログ</translation>
        </message>
        <message>
            <source>SMS Log</source>
            <translation>SMSログ</translation>
        </message>
        <message>
            <source>Debug Log</source>
            <translation>デバッグログ</translation>
        </message>
    </context>
    <context>
        <name>Smtp</name>
        <message>
            <source>Date/Time</source>
            <translation>日付/時刻</translation>
        </message>
        <message>
            <source>InputVolt</source>
            <translation>入力電圧</translation>
        </message>
        <message>
            <source>InputUnnormalVolt</source>
            <translation>入力異常電圧</translation>
        </message>
        <message>
            <source>OutputVolt</source>
            <translation>出力電圧</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>負荷</translation>
        </message>
        <message>
            <source>InputFreq</source>
            <translation>入力周波数</translation>
        </message>
        <message>
            <source>BatteryVolt</source>
            <translation>バッテリー電圧</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>温度</translation>
        </message>
        <message>
            <source>BatteryCapacity</source>
            <translation>バッテリー容量</translation>
        </message>
        <message>
            <source>BatRemainingtime</source>
            <translation>バッテリー残り時間</translation>
        </message>
        <message>
            <source>InputVoltR</source>
            <translation>R相入力電圧</translation>
        </message>
        <message>
            <source>InputVoltS</source>
            <translation>S相入力電圧</translation>
        </message>
        <message>
            <source>InputVoltT</source>
            <translation>T相入力電圧</translation>
        </message>
        <message>
            <source>BypassVoltR</source>
            <translation>R相バイパス電圧</translation>
        </message>
        <message>
            <source>BypassVoltS</source>
            <translation>S相バイパス電圧</translation>
        </message>
        <message>
            <source>BypassVoltT</source>
            <translation>T相バイパス電圧</translation>
        </message>
        <message>
            <source>OutputVoltR</source>
            <translation>R相出力電圧</translation>
        </message>
        <message>
            <source>OutputVoltS</source>
            <translation>S相出力電圧</translation>
        </message>
        <message>
            <source>OutputVoltT</source>
            <translation>T相出力電圧</translation>
        </message>
        <message>
            <source>LoadR</source>
            <translation>R相負荷</translation>
        </message>
        <message>
            <source>LoadS</source>
            <translation>S相負荷</translation>
        </message>
        <message>
            <source>LoadT</source>
            <translation>T相負荷</translation>
        </message>
        <message>
            <source>BatRemainTime</source>
            <translation>バッテリー残り時間</translation>
        </message>
        <message>
            <source>BatDisChargeCur</source>
            <translation>バッテリー放電電流</translation>
        </message>
        <message>
            <source>BypassFreq</source>
            <translation>バイパス周波数</translation>
        </message>
        <message>
            <source>OutputFreq</source>
            <translation>出力周波数</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>イベント</translation>
        </message>
    </context>
    <context>
        <name>email</name>
        <message>
            <source>UPS Report</source>
            <translation>UPS レポート</translation>
        </message>
        <message>
            <source>Time:</source>
            <translation>時刻：</translation>
        </message>
        <message>
            <source>Log Event:</source>
            <translation>イベント記録：</translation>
        </message>
        <message>
            <source>The mail server %1 offers no encryption (STARTTLS), so the password was not sent and the mail was not sent. Tick "Use a Secure Password Authentication" and give the server's TLS port (often 465), or untick "Server Requires Password Authentication" if the server takes mail without a login.</source>
            <translation>メールサーバー %1 は暗号化（STARTTLS）を提供していないため、パスワードもメールも送信しませんでした。「安全なパスワード認証を使用する」にチェックを入れてサーバーの TLS ポート（通常 465）を指定するか、ログインなしでメールを受け付けるサーバーであれば「サーバーはパスワード認証が必要」のチェックを外してください。</translation>
        </message>
        <message>
            <source>The test mail was sent to %1.</source>
            <translation>テストメールを %1 に送信しました。</translation>
        </message>
        <message>
            <source>The test mail could not be sent to %1: %2</source>
            <translation>テストメールを %1 に送信できませんでした: %2</translation>
        </message>
    </context>
    <context>
        <name>sms_thread</name>
        <message>
            <source>The test SMS was sent to %1.</source>
            <translation>テスト SMS を %1 に送信しました。</translation>
        </message>
        <message>
            <source>The test SMS to %1 was not sent: %2</source>
            <translation>%1 宛てのテスト SMS は送信されませんでした: %2</translation>
        </message>
        <message>
            <source>The test SMS to %1 was not sent: the modem did not take it.</source>
            <translation>%1 宛てのテスト SMS は送信されませんでした: モデムが受け付けませんでした。</translation>
        </message>
        <message>
            <source>the modem is not ready (its port cannot be opened or it does not answer).</source>
            <translation>モデムの準備ができていません（ポートを開けないか、応答がありません）。</translation>
        </message>
        <message>
            <source>the modem was not ready in time.</source>
            <translation>モデムの準備が間に合いませんでした。</translation>
        </message>
        <message>
            <source>SMS alarms were switched off.</source>
            <translation>SMS 警報がオフにされました。</translation>
        </message>
        <message>
            <source>the program is closing.</source>
            <translation>プログラムを終了しています。</translation>
        </message>
    </context>
    <context>
        <name>NotifyNotices</name>
        <message>
            <source>Tip</source>
            <translation>ヒント</translation>
        </message>
    </context>
    <context>
        <name>SettingsFiles</name>
        <message>
            <source>missing</source>
            <translation>存在しません</translation>
        </message>
        <message>
            <source>a file</source>
            <translation>ファイル</translation>
        </message>
        <message>
            <source>a folder</source>
            <translation>フォルダー</translation>
        </message>
        <message>
            <source>a FIFO</source>
            <translation>FIFO（名前付きパイプ）</translation>
        </message>
        <message>
            <source>a device</source>
            <translation>デバイスファイル</translation>
        </message>
        <message>
            <source>a socket</source>
            <translation>ソケット</translation>
        </message>
        <message>
            <source>a symbolic link to nothing</source>
            <translation>存在しない先を指すシンボリックリンク</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>通常のファイルではありません</translation>
        </message>
        <message>
            <source>%1 is %2, not a regular file. The program reads no settings from it and stores none in it; remove it or put the settings file back in its place.</source>
            <translation>%1 は%2であり、通常のファイルではありません。プログラムはここから設定を読み込まず、ここへ設定を保存しません。これを削除するか、設定ファイルを元の場所に戻してください。</translation>
        </message>
        <message>
            <source>no space left on the device</source>
            <translation>デバイスの空き容量がありません</translation>
        </message>
        <message>
            <source>the file grew beyond the size this process may write</source>
            <translation>ファイルがこのプロセスの書き込み可能なサイズを超えました</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) was cut off before it was complete; the files were left as they were before it.</source>
            <translation>設定ファイル（%1）の変更が完了前に中断されました。ファイルは変更前の状態のままです。</translation>
        </message>
        <message>
            <source>its content is not in the settings format</source>
            <translation>内容が設定ファイルの形式ではありません</translation>
        </message>
        <message>
            <source>the file could not be written</source>
            <translation>ファイルを書き込めませんでした</translation>
        </message>
        <message>
            <source>the file did not read back as it was written</source>
            <translation>書き込んだ内容とファイルから読み戻した内容が一致しません</translation>
        </message>
        <message>
            <source>restored or imported settings wait for the next start</source>
            <translation>復元またはインポートした設定は次回の起動時に有効になります</translation>
        </message>
        <message>
            <source>An earlier version of the program was stopped while it replaced settings files; %1 came back from the copies it had kept.</source>
            <translation>以前のバージョンのプログラムが設定ファイルの置き換え中に停止されました。%1 はそのとき残されたコピーから元に戻しました。</translation>
        </message>
        <message>
            <source>the settings folder could not be locked against other writers (%1)</source>
            <translation>設定フォルダーを他の書き込みからロックできませんでした（%1）</translation>
        </message>
        <message>
            <source>The settings folder %1 cannot be locked against other writers (%2), so no settings can be saved in it: the settings files are as they were, and the program goes on with the settings it had. Keep the application folder on a file system with lock support, such as a local disk.</source>
            <translation>設定フォルダー %1 を他の書き込みからロックできないため（%2）、そこには設定を保存できません。設定ファイルは元のままで、プログラムはそれまでの設定で動作を続けます。アプリケーションフォルダーは、ローカルディスクなど、ロックに対応したファイルシステムに置いてください。</translation>
        </message>
        <message>
            <source>%1 is a symbolic link. The program replaces and removes settings files only in the settings folder itself, never through a link; put the file itself in the link's place.</source>
            <translation>%1 はシンボリックリンクです。プログラムは設定ファイルを設定フォルダー内でのみ置き換え・削除し、リンク経由では行いません。リンクの場所にファイルそのものを置いてください。</translation>
        </message>
        <message>
            <source>the new copy of %1 was %2</source>
            <translation>%1 の新しいコピーが%2でした</translation>
        </message>
        <message>
            <source>the new copy of %1 was cut short (%2 of %3 bytes)</source>
            <translation>%1 の新しいコピーが途中で切れていました（%3 バイト中 %2 バイト）</translation>
        </message>
        <message>
            <source>the new copy of %1 was missing</source>
            <translation>%1 の新しいコピーが存在しませんでした</translation>
        </message>
        <message>
            <source>the size of the new copy of %1 was never recorded</source>
            <translation>%1 の新しいコピーのサイズが記録されていませんでした</translation>
        </message>
        <message>
            <source>the size of the old copy of %1 was never recorded</source>
            <translation>%1 の古いコピーのサイズが記録されていませんでした</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) was not finished because %2; the files were left as they were before it.</source>
            <translation>設定ファイル（%1）の変更は完了しませんでした。理由：%2。ファイルは変更前の状態のままです。</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) was not finished because %2; the files were put back as they were before it except %3, whose old copy was damaged too.</source>
            <translation>設定ファイル（%1）の変更は完了しませんでした。理由：%2。ファイルは変更前の状態に戻しましたが、%3 は古いコピーも壊れていたため戻せませんでした。</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) that had failed was cut off while it put the old files back; %2 could not be put back, its old copy was damaged.</source>
            <translation>失敗した設定ファイル（%1）の変更が、古いファイルを戻している途中で中断されました。%2 は古いコピーが壊れていたため戻せませんでした。</translation>
        </message>
    </context>
    <context>
        <name>BatteryLink</name>
        <message>
            <source>The learnt battery quality (%1 %) and consumed capacity (%2 ampere-minutes) were not saved; they go with the next save: %3</source>
            <translation>学習したバッテリー品質（%1 %）と消費容量（%2 アンペア分）を保存できませんでした。次回の保存で一緒に書き込みます：%3</translation>
        </message>
        <message>
            <source>The learnt battery quality (%1 %) was not saved; it goes with the next save: %2</source>
            <translation>学習したバッテリー品質（%1 %）を保存できませんでした。次回の保存で一緒に書き込みます：%2</translation>
        </message>
    </context>
    <context>
        <name>PortList</name>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
    </context>
    <context>
        <!-- Qt's file choosers name a file's type in this context, which Qt's own catalogues leave out -->
        <name>QAbstractFileIconProvider</name>
        <message>
            <source>Drive</source>
            <translation>ドライブ</translation>
        </message>
        <message>
            <source>File</source>
            <translation>ファイル</translation>
        </message>
        <message>
            <source>Folder</source>
            <translation>フォルダ</translation>
        </message>
        <message>
            <source>Shortcut</source>
            <translation>ショートカット</translation>
        </message>
        <message>
            <source>%1 File</source>
            <translation>%1 ファイル</translation>
        </message>
    </context>
    <context>
        <!-- the print dialog's options, which Qt's own Japanese catalogue leaves out -->
        <name>QPrintSettingsOutput</name>
        <message>
            <source>Pages</source>
            <translation>ページ指定</translation>
        </message>
        <message>
            <source>Double Sided Printing</source>
            <translation>両面印刷</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>オフ</translation>
        </message>
        <message>
            <source>Long side binding</source>
            <translation>長辺綴じ</translation>
        </message>
        <message>
            <source>Short side binding</source>
            <translation>短辺綴じ</translation>
        </message>
    </context>
</TS>
